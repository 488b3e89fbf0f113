// JSON for the whole project: nlohmann-json, keeping object members in insertion order.
#pragma once

#include <nlohmann/json.hpp>

namespace pl {
using Json = nlohmann::ordered_json;
}
