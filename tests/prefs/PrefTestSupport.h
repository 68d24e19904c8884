#pragma once

#include "platform/prefs/PosixPrefFileWriter.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace prefs::test {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Everything logged through spdlog's default logger while it lives, as "level: message" lines.
class LogCapture {
public:
    LogCapture()
        : previous_(spdlog::default_logger()),
          sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        auto logger = std::make_shared<spdlog::logger>("prefs-test", sink_);
        logger->set_pattern("%l: %v");
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { spdlog::set_default_logger(previous_); }

    std::vector<std::string> lines() const { return sink_->last_formatted(); }

    /// The lines at the given level ("error", "warning", "info").
    std::vector<std::string> lines(const std::string& level) const {
        std::vector<std::string> found;
        for (const auto& line : lines()) {
            if (line.starts_with(level + ": ")) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    std::shared_ptr<spdlog::logger> previous_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// The real file system, except that one chosen step of a save fails.
class ScriptedWriter final : public PosixPrefFileWriter {
public:
    enum class Step { None, Write, Replace, SyncFolder };

    /// The step that fails, with this error. A failing Write first writes half the bytes, as a full disk would.
    Step failAt = Step::None;
    std::errc error = std::errc::no_space_on_device;
    /// When set, the failure acts as the process dying there: nothing is cleaned up afterwards.
    bool crash = false;

    std::error_code WriteDurably(const std::filesystem::path& file, std::string_view bytes) override {
        if (failAt == Step::Write) {
            (void)PosixPrefFileWriter::WriteDurably(file, bytes.substr(0, bytes.size() / 2));
            return std::make_error_code(error);
        }
        return PosixPrefFileWriter::WriteDurably(file, bytes);
    }
    std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return failAt == Step::Replace ? std::make_error_code(error) : PosixPrefFileWriter::Replace(from, to);
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        return failAt == Step::SyncFolder ? std::make_error_code(error) : PosixPrefFileWriter::SyncFolder(folder);
    }
    void Remove(const std::filesystem::path& file) override {
        if (!crash) {
            PosixPrefFileWriter::Remove(file);
        }
    }
};

}  // namespace prefs::test
