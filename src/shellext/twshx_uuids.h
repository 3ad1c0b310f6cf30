/* The extension's fixed identifiers, shared by the type library's IDL and the C++ code so that
   both always name the same class, interface and library. Plain macros: widl reads this too. */
#ifndef TWSHX_UUIDS_H
#define TWSHX_UUIDS_H

/* clang-format off */
#define TWSHX_LIBID_UUID 9a3e5d21-7b64-4c0f-8e12-5f4d6b7a8c90
#define TWSHX_IID_UUID 6c1f4b8e-2d7a-4e39-9b51-0a8e3f62c4d7
#define TWSHX_CLSID_UUID 3d7c2a94-58e1-4b6f-a0d3-c1e9f8b27a45
/* clang-format on */

#endif
