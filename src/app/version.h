#pragma once

namespace tw {

// The name and version shown in the About box and written nowhere else.
inline constexpr const char* kProgramName = "Tidewrack";
inline constexpr const char* kVersionText = "Tidewrack 1.61";

}  // namespace tw
