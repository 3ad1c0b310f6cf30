// The program's entry point.
#include <windows.h>

#include "app/ui/tidewrack_app.h"
#include "platform/win32/utf16.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // DPI awareness comes from the manifest; the whole line, program path first, is read here.
    tw::CTidewrackApp app;
    return app.Run(tw::Narrow(GetCommandLineW()));
}
