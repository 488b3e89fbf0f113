// Text inside HTML or XML: the characters markup reads escaped.
#pragma once

#include <string>
#include <string_view>

namespace pl {

// `text` with &, <, > and " written as entities, for an element's text or an attribute.
std::string EscapeMarkup(std::string_view text);

}  // namespace pl
