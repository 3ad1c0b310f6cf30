#pragma once
// Identifiers of the marking windows.
