#pragma once

#include "platform/skeleton/SkeletonData.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace skeleton {

/// Reads skeleton files. Every function throws SkeletonDataError naming the file, the JSON pointer of the fault and
/// what is wrong; a file that loads is consistent (every name it uses exists, keys are in time order).
///
/// The file is one JSON object:
///   "bones":  [{"name", "parent"?, "x"?, "y"?, "rotation"?, "scaleX"?, "scaleY"?, "length"?}]  parents first
///   "slots"?: [{"name", "bone", "color"?, "attachment"?}]                                     in draw order
///   "skins"?: {skin: {slot: {attachment: {"vertices": [[x, y]...], "color"?, "sprite"?: {"name", "rect": [x, y, w, h]}}}}}
///   "events"?: {event: {"int"?, "float"?, "string"?}}
///   "animations"?: {name: {"duration"?,
///       "bones"?: {bone: {"rotate"?: [{"time", "angle"?, "curve"?}], "translate"?|"scale"?: [{"time", "x"?, "y"?, "curve"?}]}},
///       "slots"?: {slot: {"attachment"?: [{"time", "name": string or null}], "color"?: [{"time", "color", "curve"?}]}},
///       "events"?: [{"time", "name", "int"?, "float"?, "string"?}]}}
/// Colours are [r, g, b] or [r, g, b, a] with components 0..1; a curve is "linear" (the default) or "stepped".
/// Without "duration" an animation lasts until its last key. Unknown fields are errors, so typos do not pass.
class SkeletonDataLoader {
public:
    static SkeletonData FromFile(const std::filesystem::path& path);
    /// file names the text in messages.
    static SkeletonData FromText(std::string_view text, const std::string& file);
    static SkeletonData FromJson(const nlohmann::json& document, const std::string& file);
};

}  // namespace skeleton
