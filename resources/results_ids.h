#pragma once
// Identifiers of the results windows.
