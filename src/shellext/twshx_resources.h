#pragma once
// Resource numbers of twshx.dll.
#define IDB_MENU_PICTURE 201
