/*
 * Gathers drawn figures and sprite groups as JSON documents, writes them to disk and checks them
 * with the platform's loaders. Draw collects the output of the art builders and gives each figure
 * an index entry whose "requires" part lists the names it must offer. Write reads that part back
 * to test the skeleton it has just saved. AddSkeleton keeps skeletons_ and index_ under the same
 * keys, which Write relies on. A stream that fails while writing text throws, while art rejected
 * by a loader is reported in the returned list.
 */
#include "tools/artgen/ArtBook.h"

#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/engine/DataError.h"
#include "platform/skeleton/SkeletonDataError.h"
#include "platform/ui/SpriteLibrary.h"
#include "tools/artgen/BackgroundArt.h"
#include "tools/artgen/DeviceArt.h"
#include "tools/artgen/HeroArt.h"
#include "tools/artgen/InterfaceArt.h"
#include "tools/artgen/PropArt.h"
#include "tools/artgen/SpriteDrawing.h"
#include "tools/artgen/UpgradeArt.h"
#include "tools/artgen/ZombieArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

nlohmann::json IndexOf(const FigureBuilder& figure) {
    nlohmann::json animations = nlohmann::json::object();
    for (const auto& [name, motion] : figure.animations()) {
        // Keeps three decimals, so 1.23456 becomes 1234.56, rounds to 1235 and is stored as 1.235.
        animations[name] = std::round(static_cast<double>(motion.duration()) * 1000.0) / 1000.0;
    }
    return {{"skins", figure.SkinNames()}, {"animations", animations}, {"events", figure.EventNames()}};
}

/// A point to a tenth of a unit, for the index.
nlohmann::json Tenths(skeleton::Point p) {
    // Two numbers in braces make a JSON array, not an object: (12.34, 5.06) is stored as [12.3,
    // 5.1].
    return {std::round(static_cast<double>(p.x) * 10) / 10, std::round(static_cast<double>(p.y) * 10) / 10};
}

// Binary mode keeps "\n" as one byte on every platform. A stream that failed to open stays failed,
// so the single check after the output covers that case too.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

/// What a loaded skeleton lacks of the names the game plays on it.
std::vector<std::string> MissingNames(const skeleton::SkeletonData& data, const nlohmann::json& index) {
    std::vector<std::string> missing;
    // Throws when the entry has no "requires", so every index given to AddSkeleton needs one. The
    // three lists inside it are optional and count as empty when absent.
    const nlohmann::json& required = index.at("requires");
    for (const auto& name : required.value("animations", nlohmann::json::array())) {
        if (data.FindAnimation(name.get<std::string>()) == nullptr) {
            missing.push_back("animation " + name.get<std::string>());
        }
    }
    for (const auto& name : required.value("skins", nlohmann::json::array())) {
        if (data.FindSkin(name.get<std::string>()) == nullptr) {
            missing.push_back("skin " + name.get<std::string>());
        }
    }
    // [animation, event]: the animation must fire the event at least once.
    for (const auto& pair : required.value("fires", nlohmann::json::array())) {
        const auto* animation = data.FindAnimation(pair.at(0).get<std::string>());
        const int event = data.FindEventIndex(pair.at(1).get<std::string>());
        // The null and negative tests must come first, since the search dereferences the animation
        // and compares event indices. An unknown animation, an unknown event and an event that is
        // not fired all give the same message.
        const bool fires = animation != nullptr && event >= 0 &&
                           std::any_of(animation->events.begin(), animation->events.end(),
                                       [event](const skeleton::Event& e) { return e.data == event; });
        if (!fires) {
            missing.push_back("event " + pair.at(1).get<std::string>() + " in " + pair.at(0).get<std::string>());
        }
    }
    return missing;
}

}  // namespace

ArtBook ArtBook::Draw() {
    ArtBook book;
    for (HeroArt::Hero& hero : HeroArt::Build()) {
        nlohmann::json index = IndexOf(hero.figure);
        nlohmann::json muzzles = nlohmann::json::object();
        // These names are needed whatever the weapon. The loop below adds four for each weapon, so
        // five weapons would give 6 + 4 * 5 = 26 required animations.
        nlohmann::json required = {"Stand", "Walk", "Run", "Die", "Die_vintovka", "Dead"};
        for (std::size_t i = 0; i < HeroArt::WeaponNames().size(); ++i) {
            const std::string& w = HeroArt::WeaponNames()[i];
            // Muzzles are matched to weapons by position, so hero.muzzles must follow the order of
            // WeaponNames and be at least as long.
            muzzles[w] = Tenths(hero.muzzles[i]);
            for (const char* stem : {"Stand_", "Run_", "Walk_", "Shoot_"}) {
                required.push_back(stem + w);
            }
        }
        index["muzzles"] = muzzles;
        // Each weapon name must also exist as a skin, next to "default".
        nlohmann::json skins = HeroArt::WeaponNames();
        skins.push_back("default");
        index["requires"] = {{"animations", required}, {"skins", skins}};
        book.AddSkeleton(hero.name, hero.figure.ToJson(), std::move(index));
    }
    for (ZombieArt::Zombie& zombie : ZombieArt::Build()) {
        nlohmann::json index = IndexOf(zombie.figure);
        index["looks"] = zombie.looks;
        index["mouth"] = Tenths(zombie.mouth);
        index["strike"] = std::round(static_cast<double>(zombie.strike) * 1000.0) / 1000.0;
        nlohmann::json skins = zombie.looks;
        skins.push_back("default");
        // The explicit array calls are needed: a plain braced list of pairs that start with a
        // string would turn into a JSON object, and MissingNames reads "fires" as a list of
        // [animation, event] pairs.
        index["requires"] = {{"animations", {"Idle", "Walk", "Attack", "Hit", "Die", "Dead"}},
                             {"skins", skins},
                             {"fires", nlohmann::json::array({nlohmann::json::array({"Attack", "Attack"})})}};
        book.AddSkeleton(zombie.name, zombie.figure.ToJson(), std::move(index));
    }
    book.AddSprites("bullets", SpriteDrawing::File(PropArt::Bullets()));
    book.AddSprites("effects", SpriteDrawing::File(PropArt::Effects()));
    book.AddSprites("items", SpriteDrawing::File(PropArt::Items()));
    book.AddSprites("devices", SpriteDrawing::File(DeviceArt::Build()));
    book.AddSprites("backgrounds", SpriteDrawing::File(BackgroundArt::Build()));
    book.AddSprites("interface", SpriteDrawing::File(InterfaceArt::Build()));
    book.AddSprites("upgrades", SpriteDrawing::File(UpgradeArt::Build()));
    return book;
}

// Adding a name again replaces both its skeleton and its index entry, so the two never come from
// different figures.
void ArtBook::AddSkeleton(const std::string& name, nlohmann::json skeleton, nlohmann::json index) {
    skeletons_[name] = std::move(skeleton);
    index_["skeletons"][name] = std::move(index);
}

// The document must hold a "sprites" list, because spriteCount and Write fetch it with at(), which
// throws when the key is absent.
void ArtBook::AddSprites(const std::string& group, nlohmann::json sprites) { sprites_[group] = std::move(sprites); }

std::size_t ArtBook::spriteCount() const {
    std::size_t n = 0;
    for (const auto& [group, file] : sprites_) {
        n += file.at("sprites").size();
    }
    return n;
}

std::vector<std::string> ArtBook::Write(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder / "skeletons");
    std::filesystem::create_directories(folder / "sprites");
    // The maps iterate in key order, so the order of files and of reported problems does not
    // depend on the order of the Add calls.
    for (const auto& [name, skeleton] : skeletons_) {
        WriteText(folder / "skeletons" / (name + ".json"), skeleton.dump() + "\n");
    }
    for (const auto& [group, sprites] : sprites_) {
        WriteText(folder / "sprites" / (group + ".json"), sprites.dump() + "\n");
    }

    std::vector<std::string> problems;
    for (const auto& [name, skeleton] : skeletons_) {
        const auto path = folder / "skeletons" / (name + ".json");
        try {
            // Loads the file from disk rather than the JSON in memory, so the check covers the
            // text as it was written.
            const skeleton::SkeletonData data = skeleton::SkeletonDataLoader::FromFile(path);
            // index_ is const here, and operator[] on const JSON requires the key to exist.
            // AddSkeleton guarantees that for each name in skeletons_.
            for (const std::string& missing : MissingNames(data, index_["skeletons"][name])) {
                problems.push_back(path.string() + ": lacks " + missing);
            }
        } catch (const skeleton::SkeletonDataError& e) {
            // The error is recorded and the loop goes on, so one run can report several broken
            // skeletons.
            problems.push_back(e.what());
        }
    }
    // One library for every group also catches a name used twice across files.
    ui::SpriteLibrary library;
    for (const auto& [group, sprites] : sprites_) {
        try {
            library.LoadFile("sprites/" + group + ".json", sprites.dump());
        } catch (const engine::DataError& e) {
            problems.push_back(e.what());
        }
    }
    nlohmann::json spriteNames = nlohmann::json::object();
    for (const auto& [group, sprites] : sprites_) {
        for (const auto& s : sprites.at("sprites")) {
            // The first push_back turns the null entry into an array. A group without sprites
            // therefore gets no key in the index.
            spriteNames[group].push_back(s.at("name"));
        }
    }
    // The index is written last: the build step waits for it, so a failed check leaves the step to run again.
    if (problems.empty()) {
        // Works on a copy because Write is const. The sprite names exist only in the written
        // index, not in index_.
        nlohmann::json index = index_;
        index["sprites"] = spriteNames;
        WriteText(folder / "art.json", index.dump(2) + "\n");
    } else {
        // Drops the index of an earlier run, which would otherwise stand beside files that failed
        // the check. Removing a file that does not exist is not an error.
        std::filesystem::remove(folder / "art.json");
    }
    return problems;
}

}  // namespace artgen
