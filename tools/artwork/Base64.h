#pragma once

#include <string>
#include <string_view>

namespace artwork
{

// Standard base64 (A-Z a-z 0-9 + /, "=" padding), broken into lines of `lineLength` characters
// (0: one line), each line preceded by `indent`. Readers drop the white space.
std::string base64Encode(std::string_view bytes, std::size_t lineLength = 0, std::string_view indent = {});

} // namespace artwork
