/*
 * Reads a small file whole, sets an unusable one aside, and replaces it by way of a temporary
 * file. Write prepares the folder and takes the lock, then leaves the work to ReplaceWhole, whose
 * order matters: write durably, rename, sync the folder. Read and MoveAside do not take the lock.
 * Failures come back as text for the caller to report.
 */
#include "platform/prefs/AtomicFile.h"

#include "platform/prefs/FileLock.h"
#include "platform/prefs/PosixPrefFileWriter.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include <unistd.h>

namespace prefs {

namespace {
namespace atomicfile {

namespace fs = std::filesystem;

constexpr int kMaxBadCopies = 99;

// Appends to the name itself, where the / operator would add a path component: "a.json" becomes
// "a.json.lock".
fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

}  // namespace atomicfile
}  // namespace

AtomicFile::AtomicFile(std::filesystem::path file, std::shared_ptr<PrefFileWriter> writer, std::uintmax_t maxBytes)
    : file_(std::move(file)),
      writer_(writer != nullptr ? std::move(writer) : std::make_shared<PosixPrefFileWriter>()),
      maxBytes_(maxBytes) {}

AtomicFile::Contents AtomicFile::Read() const {
    std::error_code ec;
    // Looks at the name without following links, so a dangling link is reported as unusable rather
    // than as no file.
    if (std::filesystem::symlink_status(file_, ec).type() == std::filesystem::file_type::not_found) return {};
    if (!std::filesystem::is_regular_file(std::filesystem::status(file_, ec))) return {std::nullopt, "it is not a regular file"};
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec) return {std::nullopt, "cannot read it: " + ec.message()};
    // Checked before the buffer is allocated, so the limit also bounds memory.
    if (size > maxBytes_) return {std::nullopt, fmt::format("it is {} bytes long, more than the {} allowed", size, maxBytes_)};
    std::ifstream in(file_, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Catches a file that shrank after its size was taken. An empty file passes and gives an empty
    // string, not nullopt.
    if (!in || in.gcount() != static_cast<std::streamsize>(text.size())) return {std::nullopt, "cannot read it"};
    return {std::move(text), ""};
}

std::string AtomicFile::MoveAside(const std::string& why) const {
    std::string failure = fmt::format("{} copies are there already", atomicfile::kMaxBadCopies);
    for (int n = 1; n <= atomicfile::kMaxBadCopies; ++n) {
        const std::filesystem::path bad = atomicfile::WithSuffix(file_, fmt::format(".bad-{}", n));
        std::error_code ec;
        // Renaming would overwrite an existing file. A name whose status cannot be read counts as
        // taken too.
        if (std::filesystem::symlink_status(bad, ec).type() != std::filesystem::file_type::not_found) continue;  // keep earlier copies
        std::filesystem::rename(file_, bad, ec);
        if (!ec) return fmt::format("{} is unusable ({}); moved it to {}", file_.string(), why, bad.filename().string());
        failure = ec.message();
        // Only a taken name leads to the next number; a failed rename ends the search.
        break;
    }
    return fmt::format("{} is unusable ({}) and cannot be moved aside ({})", file_.string(), why, failure);
}

std::string AtomicFile::Write(std::string_view bytes) {
    const std::filesystem::path folder = file_.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return fmt::format("cannot create {}: {}", folder.string(), ec.message());
    // Taken after the folder exists, because the lock file lives in it, and held until
    // ReplaceWhole has returned.
    const FileLock lock(atomicfile::WithSuffix(file_, ".lock"));
    if (!lock.held()) return fmt::format("cannot lock {}: {}", file_.string(), lock.error().message());
    return ReplaceWhole(bytes);
}

std::string AtomicFile::ReplaceWhole(std::string_view bytes) {
    const std::filesystem::path folder = file_.parent_path();
    // The process id keeps two processes from writing the same temporary file.
    const std::filesystem::path tmp = atomicfile::WithSuffix(file_, fmt::format(".tmp-{}", ::getpid()));
    if (const auto e = writer_->WriteDurably(tmp, bytes)) {
        writer_->Remove(tmp);
        return fmt::format("cannot write {}: {}", tmp.string(), e.message());
    }
    if (const auto e = writer_->Replace(tmp, file_)) {
        writer_->Remove(tmp);
        return fmt::format("cannot replace {}: {}", file_.string(), e.message());
    }
    // The new contents are already in place here, so an error means only that the rename may not
    // survive a crash. A bare file name has no parent path, hence ".".
    if (const auto e = writer_->SyncFolder(folder.empty() ? std::filesystem::path(".") : folder)) {
        return fmt::format("wrote {} but cannot sync its folder: {}", file_.string(), e.message());
    }
    return "";
}

}  // namespace prefs
