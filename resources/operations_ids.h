#pragma once
// Identifiers of the operations windows.
