/*
 * Loads skeleton JSON through SkeletonDataLoader, from text and from files, and checks both the
 * data produced and the errors thrown. Good input is the shared test figure; each bad case spoils
 * one thing in a new copy of it. Failures are expected as a SkeletonDataError with file, JSON
 * pointer and reason, where the pointer is empty if the text could not be parsed at all. Lookups
 * by name are tried with names that exist and names that do not.
 */
#include "platform/skeleton/SkeletonDataLoader.h"

#include "platform/skeleton/SkeletonDataError.h"
#include "tests/skeleton/TestSkeletons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace skeleton {
namespace {

using nlohmann::json;

TEST(SkeletonDataLoader, ReadsBonesSlotsSkinsEventsAndAnimations) {
    const auto data = testing::Figure();

    ASSERT_EQ(data->bones.size(), 3u);
    const BoneData& arm = *data->FindBone("arm");
    // Parents are stored as indices into bones; -1, as on root below, means no parent.
    EXPECT_EQ(arm.parent, data->FindBoneIndex("body"));
    EXPECT_FLOAT_EQ(arm.x, 5);
    EXPECT_FLOAT_EQ(arm.rotation, 90);
    EXPECT_FLOAT_EQ(arm.length, 4);
    EXPECT_FLOAT_EQ(arm.scaleX, 1);  // fields left out take their defaults
    EXPECT_EQ(data->FindBone("root")->parent, -1);

    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[0].name, "body");  // draw order is list order
    const SlotData& armSlot = *data->FindSlot("arm");
    EXPECT_EQ(armSlot.color, (Color{1, 0.5f, 0.5f, 1}));
    // The slot stores its setup attachment as an index into its own list of names.
    EXPECT_EQ(armSlot.attachmentNames[static_cast<std::size_t>(armSlot.attachment)], "hand");

    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0].name, "default");
    // A skin is asked by slot index and by the slot's key for the attachment name; here torso
    // leads to the sprite of the armored skin.
    const Attachment* torso = data->FindSkin("armored")->Get(0, data->slots[0].FindAttachmentKey("torso"));
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->sprite, "armor");
    EXPECT_EQ(torso->triangles.size(), 6u);

    EXPECT_EQ(data->FindEvent("Attack")->intValue, 3);
    const Animation& walk = *data->FindAnimation("Walk");
    ASSERT_EQ(walk.events.size(), 2u);
    EXPECT_EQ(walk.events[0].stringValue, "left");   // from the event's defaults
    EXPECT_EQ(walk.events[1].stringValue, "right");  // set on the key
    EXPECT_EQ(walk.events[1].data, data->FindEventIndex("Step"));
    EXPECT_FLOAT_EQ(data->FindAnimation("Fade")->duration, 1);  // no duration: until the last key
}

TEST(SkeletonDataLoader, MissingNamesFindNothing) {
    const auto data = testing::Figure();
    // Index and key lookups answer -1 and pointer lookups null, so callers must check before using
    // a result.
    EXPECT_EQ(data->FindBoneIndex("tail"), -1);
    EXPECT_EQ(data->FindBone("tail"), nullptr);
    EXPECT_EQ(data->FindSlotIndex("tail"), -1);
    EXPECT_EQ(data->FindSkin("gold"), nullptr);
    EXPECT_EQ(data->FindEvent("attack"), nullptr);  // names are case-sensitive
    EXPECT_EQ(data->FindAnimation("walk"), nullptr);
    // Keys are kept per slot: fist belongs to the arm slot, while slot 0 is body.
    EXPECT_EQ(data->slots[0].FindAttachmentKey("fist"), -1);
}

struct BadCase {
    const char* what;
    // Edits a valid figure in place, so that a single fault is left for the loader to find.
    std::function<void(json&)> spoil;
    // The pointer has to match exactly, the reason only in part.
    const char* pointer;
    const char* reason;
};

TEST(SkeletonDataLoader, BadFilesNameTheFilePlaceAndFault) {
    // A missing field is reported at the object that lacks it, such as /bones/0, while an unknown
    // field is reported at its own name. In the second case arm stands at index 2, after the bone
    // at index 1 that names it as parent. Walk's duration of 1.5 is refused because a key lies
    // later still. The braced vertex lists become JSON arrays, as nlohmann makes an object only
    // where each inner pair begins with a string.
    const BadCase cases[] = {
        {"unknown parent", [](json& j) { j["bones"][1]["parent"] = "hip"; }, "/bones/1/parent", "unknown bone 'hip'"},
        {"parent listed later", [](json& j) { j["bones"][1]["parent"] = "arm"; }, "/bones/1/parent",
         "must be listed before"},
        {"duplicate bone", [](json& j) { j["bones"][2]["name"] = "body"; }, "/bones/2/name", "duplicate bone"},
        {"bone without name", [](json& j) { j["bones"][0].erase("name"); }, "/bones/0", "missing field 'name'"},
        {"misspelt field", [](json& j) { j["bones"][1]["rotaton"] = 3; }, "/bones/1/rotaton", "unknown field"},
        {"text for a number", [](json& j) { j["bones"][1]["x"] = "left"; }, "/bones/1/x", "expected a number"},
        {"slot on unknown bone", [](json& j) { j["slots"][0]["bone"] = "leg"; }, "/slots/0/bone", "unknown bone 'leg'"},
        {"setup attachment in no skin", [](json& j) { j["slots"][0]["attachment"] = "cape"; }, "/slots/0/attachment",
         "no skin has attachment 'cape'"},
        {"colour out of range", [](json& j) { j["slots"][1]["color"][1] = 2; }, "/slots/1/color/1", "0 to 1"},
        {"skin of unknown slot", [](json& j) { j["skins"]["armored"]["leg"] = json::object(); },
         "/skins/armored/leg", "unknown slot 'leg'"},
        {"two-point polygon", [](json& j) { j["skins"]["default"]["body"]["torso"]["vertices"] = {{0, 0}, {1, 1}}; },
         "/skins/default/body/torso/vertices", "at least 3"},
        {"crossed polygon",
         [](json& j) { j["skins"]["default"]["body"]["torso"]["vertices"] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}}; },
         "/skins/default/body/torso/vertices", "cannot be cut into triangles"},
        {"key times out of order", [](json& j) { j["animations"]["Walk"]["bones"]["body"]["rotate"][1]["time"] = 0; },
         "/animations/Walk/bones/body/rotate/1/time", "out of order"},
        {"unknown curve", [](json& j) { j["animations"]["Walk"]["bones"]["body"]["rotate"][0]["curve"] = "bezier"; },
         "/animations/Walk/bones/body/rotate/0/curve", "unknown curve 'bezier'"},
        {"timeline of unknown bone", [](json& j) { j["animations"]["Walk"]["bones"]["tail"] = json::object(); },
         "/animations/Walk/bones/tail", "unknown bone 'tail'"},
        {"unknown event", [](json& j) { j["animations"]["Shoot"]["events"][0]["name"] = "Bite"; },
         "/animations/Shoot/events/0/name", "unknown event 'Bite'"},
        {"duration before the last key", [](json& j) { j["animations"]["Walk"]["duration"] = 1.5; },
         "/animations/Walk/duration", "ends before the last key"},
        {"key without time", [](json& j) { j["animations"]["Shoot"]["slots"]["arm"]["attachment"][0].erase("time"); },
         "/animations/Shoot/slots/arm/attachment/0", "missing field 'time'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        json document = testing::FigureJson();
        c.spoil(document);
        try {
            SkeletonDataLoader::FromText(document.dump(), "zombie.json");
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const SkeletonDataError& e) {
            EXPECT_EQ(e.file(), "zombie.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            EXPECT_EQ(std::string(e.what()), "zombie.json: " + std::string(c.pointer) + ": " + e.reason());
        }
    }
}

TEST(SkeletonDataLoader, TextThatIsNotJsonIsAnError) {
    // The first text breaks off inside an array. In the second, 1e999 is well formed but too large
    // for a double, and it must be refused with the same reason.
    const std::string texts[] = {
        R"({"bones": [)",
        R"({"bones": [{"name": "root", "x": 1e999}]})",
        R"({"bones": [{"name": "root"}], "skins": )" + std::string(100000, '{').insert(1, R"("a":)") + "}",
    };
    for (const std::string& text : texts) {
        try {
            SkeletonDataLoader::FromText(text, "broken.json");
            // Cut to 80 characters because the last text has more than 100000.
            ADD_FAILURE() << "loaded " << text.substr(0, 80);
        } catch (const SkeletonDataError& e) {
            EXPECT_EQ(e.file(), "broken.json");
            // No place can be named, as parsing stops before there is a document to point into.
            EXPECT_EQ(e.pointer(), "");
            EXPECT_NE(e.reason().find("not valid JSON"), std::string::npos) << e.reason();
        }
    }
}

TEST(SkeletonDataLoader, ReadsFilesAndNamesMissingOnes) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("skeleton_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "figure.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << testing::FigureJson().dump();

    const SkeletonData data = SkeletonDataLoader::FromFile(path);
    EXPECT_EQ(data.name, path.string());
    EXPECT_NE(data.FindAnimation("Walk"), nullptr);

    const auto missing = dir / "nobody.json";
    try {
        SkeletonDataLoader::FromFile(missing);
        ADD_FAILURE() << "loaded";
    } catch (const SkeletonDataError& e) {
        EXPECT_EQ(e.file(), missing.string());
    }
    // Reached after a failed check too, since none of the checks above leaves the test early.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace skeleton
