#pragma once
// Identifiers of the dialogs windows.
