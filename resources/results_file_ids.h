#pragma once
// Identifiers of the saving and loading of result sets.

// Shown when a results file has the right signature and version but its content is not whole.
#define IDS_RESULTS_FILE_DAMAGED 3401
