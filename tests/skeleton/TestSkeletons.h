#pragma once

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonDataLoader.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace skeleton::testing {

/// A small figure: a body on a root and an arm on the body, two skins, two events and three animations.
///   Walk  2 s: body turns 0 → 90 → 0 degrees; "Step" events at 0.5 ("left") and 1.5 ("right").
///   Shoot 0.5 s: arm moves by (-1, 2); the arm slot switches to "fist" at 0.25; "Attack" (int 3) at 0.25.
///   Fade  1 s (from its last key): body slot white, stepping to transparent red at 1; body scaled (2, 3).
inline nlohmann::json FigureJson() {
    return nlohmann::json::parse(R"({
      "bones": [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 10},
        {"name": "arm", "parent": "body", "x": 5, "rotation": 90, "length": 4}
      ],
      "slots": [
        {"name": "body", "bone": "body", "attachment": "torso"},
        {"name": "arm", "bone": "arm", "color": [1, 0.5, 0.5], "attachment": "hand"}
      ],
      "skins": {
        "default": {
          "body": {"torso": {"vertices": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}},
          "arm": {"hand": {"color": [0.5, 0.5, 1], "vertices": [[0, 0], [4, 0], [4, 1]]},
                  "fist": {"vertices": [[0, 0], [2, 0], [2, 2]]}}
        },
        "armored": {
          "body": {"torso": {"color": [0, 0, 1], "vertices": [[-2, -2], [2, -2], [2, 2], [-2, 2]],
                             "sprite": {"name": "armor", "rect": [10, 20, 40, 40]}}}
        }
      },
      "events": {"Attack": {"int": 3}, "Step": {"string": "left"}},
      "animations": {
        "Walk": {"duration": 2,
          "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}, {"time": 2, "angle": 0}]}},
          "events": [{"time": 0.5, "name": "Step"}, {"time": 1.5, "name": "Step", "string": "right"}]},
        "Shoot": {"duration": 0.5,
          "bones": {"arm": {"translate": [{"time": 0}, {"time": 0.5, "x": -1, "y": 2}]}},
          "slots": {"arm": {"attachment": [{"time": 0.25, "name": "fist"}]}},
          "events": [{"time": 0.25, "name": "Attack"}]},
        "Fade": {
          "slots": {"body": {"color": [{"time": 0, "color": [1, 1, 1, 1], "curve": "stepped"},
                                       {"time": 1, "color": [1, 0, 0, 0]}]}},
          "bones": {"body": {"scale": [{"time": 0, "x": 2, "y": 3}]}}}
      }
    })");
}

inline std::shared_ptr<const SkeletonData> Figure() {
    return std::make_shared<const SkeletonData>(SkeletonDataLoader::FromJson(FigureJson(), "figure.json"));
}

}  // namespace skeleton::testing
