/*
 * Keeps the entries in memory for reading and in changes_ what the file does not have yet; an
 * accepted set or a key deletion goes into both. Save reads the file again through ReadFile and
 * Parse, unless DeleteAll came first, replays changes_ on the result and writes it by way of the
 * temporary file. Once the rename succeeds, the merged entries become the in-memory ones and
 * changes_ is emptied. The constructor loads through the same ReadFile and Parse, and problems
 * pass through Report into lastError_.
 */
#include "platform/prefs/FilePrefStore.h"

#include "platform/engine/JsonText.h"
#include "platform/prefs/FileLock.h"
#include "platform/prefs/PosixPrefFileWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <unistd.h>

namespace prefs {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kInts = "ints";
constexpr const char* kStrings = "strings";
/// How many dropped entries a report names before it only counts them.
constexpr std::size_t kNamedDrops = 8;
/// prefs.json.bad-1 … bad-<this>; past it a bad file is left where it is.
constexpr int kMaxBadCopies = 1000;

// The JSON library stores a parsed non-negative integer as unsigned, and is_number_integer() is
// true for it too, so the unsigned case must come first: read as int64_t, 18446744073709551615
// would turn into -1 and pass the range check. 2147483647 is accepted and 2147483648 is not; a
// fraction such as 1.5 matches neither branch.
std::optional<int32_t> AsInt32(const json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return static_cast<int32_t>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(number);
        }
    }
    return std::nullopt;
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

std::string DescribeDrops(const std::vector<std::string>& dropped) {
    std::string names;
    for (std::size_t i = 0; i < dropped.size() && i < kNamedDrops; ++i) {
        names += (i == 0 ? "" : ", ") + dropped[i];
    }
    if (dropped.size() > kNamedDrops) {
        names += fmt::format(" and {} more", dropped.size() - kNamedDrops);
    }
    return names;
}

/// A name for this writer's temporary file that no other writer picks: the process and a random part, so two
/// stores in one process differ too.
fs::path TemporaryName(const fs::path& file) {
    std::random_device random;
    const std::uint64_t part = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    // RemoveLeftovers finds abandoned files by the .tmp at the start of this suffix, so the two
    // must change together.
    return WithSuffix(file, fmt::format(".tmp-{}-{:016x}", ::getpid(), part));
}

}  // namespace

// Members are initialised in the order the class declares them: file_ needs folder_, and tmp_ and
// lock_ need file_, so the declarations must keep that order. Load() uses the paths, the writer
// and the size limit, so it waits for the body.
FilePrefStore::FilePrefStore(std::filesystem::path folder, std::shared_ptr<PrefFileWriter> writer,
                             std::uintmax_t maxFileBytes)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      tmp_(TemporaryName(file_)),
      lock_(WithSuffix(file_, ".lock")),
      writer_(writer != nullptr ? std::move(writer) : std::make_shared<PosixPrefFileWriter>()),
      maxFileBytes_(maxFileBytes) {
    Load();
}

std::string FilePrefStore::lastError() const {
    return lastError_;
}

void FilePrefStore::SetInt(const std::string& key, int32_t value) {
    // A key that is not UTF-8 is refused, and then it must stay out of changes_ as well, or Save
    // would replay it.
    if (mutableValues().SetInt(key, value)) {
        changes_[key] = value;
    }
}

void FilePrefStore::SetString(const std::string& key, std::string value) {
    if (mutableValues().SetString(key, value)) {
        changes_[key] = std::move(value);
    }
}

void FilePrefStore::DeleteKey(const std::string& key) {
    mutableValues().DeleteKey(key);
    // Recorded even when this store has no such key, because the file may have gained it from
    // another copy since the last read.
    changes_[key] = std::nullopt;
}

void FilePrefStore::DeleteAll() {
    mutableValues().DeleteAll();
    // Earlier changes are void after a DeleteAll; later ones are collected afresh, and Save puts
    // them on an empty store without reading the file.
    changes_.clear();
    clearedAll_ = true;
}

bool FilePrefStore::Save() {
    const FileLock lock(lock_);
    if (!lock.held()) {
        return FailSave(fmt::format("cannot lock {}: {}", lock_.string(), lock.error().message()));
    }
    // What the file holds now, which another copy of the game may have saved since this one read it, with this
    // store's own changes on top.
    PrefValues merged;
    // An unusable file leaves merged empty, as Parse fills it only on success, so this store's own
    // entries take its place. They already contain the changes, and replaying those alters
    // nothing.
    if (!clearedAll_ && ReadFile(merged) == FileState::Unusable) {
        merged = values();
    }
    for (const auto& [key, change] : changes_) {
        if (!change) {
            merged.DeleteKey(key);
        } else if (const auto* number = std::get_if<int32_t>(&*change)) {
            merged.SetInt(key, *number);
        } else {
            merged.SetString(key, std::get<std::string>(*change));
        }
    }

    json ints = json::object();
    json strings = json::object();
    for (const auto& [key, value] : merged.entries()) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            ints[key] = *number;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    const json doc = {{kInts, std::move(ints)}, {kStrings, std::move(strings)}};
    // Every key and text was checked as UTF-8 when set, so the replacing handler never has to act.
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // Checked before the new text is written, with the limit ReadFile uses, so a save never
    // produces a file that the next load under the same limit would turn away for its size.
    if (text.size() > maxFileBytes_) {
        return FailSave(fmt::format("cannot save {}: the store takes {} bytes, more than the {} allowed",
                                    file_.string(), text.size(), maxFileBytes_));
    }

    // The order matters: the bytes must be durable before the rename makes them prefs.json, or a
    // power cut could leave the new name on incomplete content.
    if (const auto ec = writer_->WriteDurably(tmp_, text)) {
        writer_->Remove(tmp_);
        return FailSave(fmt::format("cannot write {}: {}", tmp_.string(), ec.message()));
    }
    if (const auto ec = writer_->Replace(tmp_, file_)) {
        writer_->Remove(tmp_);
        return FailSave(fmt::format("cannot replace {}: {}", file_.string(), ec.message()));
    }
    // The file now holds the merged entries, whether or not the folder's sync below succeeds.
    mutableValues() = std::move(merged);
    // Every return above leaves changes_ and clearedAll_ as they were, so the next save tries a
    // failed one again in full.
    changes_.clear();
    clearedAll_ = false;
    if (const auto ec = writer_->SyncFolder(folder_)) {
        // The new file is in place, but whether it outlives a power cut is unknown.
        return FailSave(fmt::format("wrote {} but cannot sync its folder: {}", file_.string(), ec.message()));
    }
    // Forgetting the last logged message lets the same problem be logged again if it returns after
    // a good save.
    lastError_.clear();
    lastLogged_.clear();
    return true;
}

void FilePrefStore::Load() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Report(true, fmt::format("cannot create the data folder {}: {}", folder_.string(), ec.message()));
        return;
    }
    // Without the lock (a read-only folder) the file is still read, as a rename makes every version whole; only
    // the leftovers stay, since they might be another copy's save in progress.
    const FileLock lock(lock_);
    if (lock.held()) {
        RemoveLeftovers();
    }
    ReadFile(mutableValues());
}

void FilePrefStore::RemoveLeftovers() {
    const std::string prefix = WithSuffix(file_, ".tmp").filename().string();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || entry.is_directory(ec)) {
            continue;
        }
        // Left by a save that never reached its rename; prefs.json still holds the last complete save.
        writer_->Remove(entry.path());
        if (fs::symlink_status(entry.path(), ec).type() == fs::file_type::not_found) {
            spdlog::info("prefs: removed {} left by an unfinished save", entry.path().string());
        }
    }
}

FilePrefStore::FileState FilePrefStore::ReadFile(PrefValues& values) {
    std::error_code ec;
    // symlink_status looks at the name itself, so a link whose target is gone is not taken for a
    // missing file: it fails the next check and is moved aside.
    const fs::file_status status = fs::symlink_status(file_, ec);
    if (status.type() == fs::file_type::not_found) {
        return FileState::Missing;
    }
    if (!fs::is_regular_file(fs::status(file_, ec))) {
        MoveAside("it is not a regular file");
        return FileState::Unusable;
    }
    if (status.type() == fs::file_type::symlink) {
        // Writing through a link would let whoever made it aim our saves at any file of the user's.
        Report(false, fmt::format("{} is a symbolic link: read the file it points to; the next save puts a "
                                  "regular file in its place and leaves that file as it is",
                                  file_.string()));
    }
    const std::uintmax_t size = fs::file_size(file_, ec);
    if (ec) {
        MoveAside("cannot read it: " + ec.message());
        return FileState::Unusable;
    }
    if (size > maxFileBytes_) {
        MoveAside(fmt::format("it is {} bytes long, more than the {} allowed", size, maxFileBytes_));
        return FileState::Unusable;
    }
    std::ifstream in(file_, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken gives fewer bytes and counts as unreadable,
    // instead of leaving zero bytes at the end of text.
    if (!in || in.gcount() != static_cast<std::streamsize>(text.size())) {
        MoveAside("cannot read it");
        return FileState::Unusable;
    }
    if (const std::string why = Parse(text, values); !why.empty()) {
        MoveAside(why);
        return FileState::Unusable;
    }
    return FileState::Read;
}

std::string FilePrefStore::Parse(const std::string& text, PrefValues& values) {
    json doc;
    try {
        doc = engine::JsonText::Parse(text);
    } catch (const engine::JsonText::Error& error) {
        return error.what();
    }
    if (!doc.is_object()) {
        return fmt::format("it holds {} instead of an object", doc.type_name());
    }
    // Serves as the section when the file lacks one; it must outlive the two pointers, which the
    // loops below follow.
    const json empty = json::object();
    const json* ints = &empty;
    const json* strings = &empty;
    for (auto [name, section] : {std::pair{kInts, &ints}, std::pair{kStrings, &strings}}) {
        if (const auto it = doc.find(name); it != doc.end()) {
            if (!it->is_object()) {
                return fmt::format("\"{}\" is {} instead of an object", name, it->type_name());
            }
            *section = &*it;
        }
    }

    PrefValues read;
    std::vector<std::string> dropped;
    for (const auto& [name, value] : doc.items()) {
        if (name != kInts && name != kStrings) {
            dropped.push_back(fmt::format("{} (unknown)", name));
        }
    }
    for (const auto& [key, value] : ints->items()) {
        if (const auto number = AsInt32(value)) {
            read.SetInt(key, *number);
        } else {
            dropped.push_back(fmt::format("{}.{} ({})", kInts, key, value.type_name()));
        }
    }
    // Integers were read first, so they win: with "a" as 1 under ints and as "x" under strings, a
    // stays 1 and strings.a is reported. Without the HasKey test the text would replace the
    // number.
    for (const auto& [key, value] : strings->items()) {
        if (!value.is_string()) {
            dropped.push_back(fmt::format("{}.{} ({})", kStrings, key, value.type_name()));
        } else if (read.HasKey(key)) {
            dropped.push_back(fmt::format("{}.{} (also an integer)", kStrings, key));
        } else {
            read.SetString(key, value.get<std::string>());
        }
    }
    if (!dropped.empty()) {
        Report(false, fmt::format("{}: dropped {} entries of the wrong kind: {}", file_.string(), dropped.size(),
                                  DescribeDrops(dropped)));
    }
    values = std::move(read);
    return "";
}

void FilePrefStore::MoveAside(const std::string& why) {
    std::string failure = fmt::format("{} copies are there already", kMaxBadCopies);
    // With bad-1 and bad-2 present the file becomes bad-3. A dangling link also counts as taken,
    // since it is not followed. The first rename that fails ends the search, and its error becomes
    // the reported reason.
    for (int n = 1; n <= kMaxBadCopies; ++n) {
        const fs::path bad = WithSuffix(file_, fmt::format(".bad-{}", n));
        std::error_code ec;
        if (fs::symlink_status(bad, ec).type() != fs::file_type::not_found) {
            continue;  // an earlier bad copy: keep it
        }
        fs::rename(file_, bad, ec);
        if (!ec) {
            Report(true, fmt::format("{} is unusable ({}); moved it to {} and started empty", file_.string(), why,
                                     bad.filename().string()));
            return;
        }
        failure = ec.message();
        break;
    }
    Report(true, fmt::format("{} is unusable ({}) and cannot be moved aside ({}); started empty", file_.string(),
                             why, failure));
}

void FilePrefStore::Report(bool isError, std::string message) {
    // Only a message equal to the last one logged is held back; two problems that alternate are
    // logged every time. lastError_ is updated either way, also by warnings from a load that
    // otherwise worked.
    if (message != lastLogged_) {
        if (isError) {
            spdlog::error("prefs: {}", message);
        } else {
            spdlog::warn("prefs: {}", message);
        }
        lastLogged_ = message;
    }
    lastError_ = std::move(message);
}

bool FilePrefStore::FailSave(std::string message) {
    Report(true, std::move(message));
    return false;
}

}  // namespace prefs
