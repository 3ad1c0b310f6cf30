#pragma once
// The program's version, in one place: the About box, the manifest, CMake and the packaging
// script all read it from here. Plain macros, so that the resource compiler can read them too.
#define TW_VERSION_MAJOR 1
#define TW_VERSION_MINOR 61
#define TW_STRINGIZE_(x) #x
#define TW_STRINGIZE(x) TW_STRINGIZE_(x)
#define TW_VERSION_STRING TW_STRINGIZE(TW_VERSION_MAJOR) "." TW_STRINGIZE(TW_VERSION_MINOR)

#ifndef RC_INVOKED
namespace tw {

// The name and version shown in the About box.
inline constexpr const char* kProgramName = "Tidewrack";
inline constexpr const char* kVersionText = "Tidewrack " TW_VERSION_STRING;

}  // namespace tw
#endif
