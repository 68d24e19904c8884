// Writes the seed corpus of every fuzz target, one folder each, from the shipped data, the data
// the build generated, the test suite's replays (tests/data) and the messages two devices of the
// tests send each other:
//     fuzz_seeds <output folder> <data folder>...
#include "app/GameVersion.h"
#include "app/Replay.h"
#include "core/GameSettings.h"
#include "core/IniParser2.h"
#include "platform/audio/WavFile.h"
#include "platform/link/LanAnnouncement.h"
#include "platform/link/LanFrameReader.h"
#include "platform/link/LanTransport.h"
#include "platform/prefs/FilePrefStore.h"
#include "platform/skeleton/SkeletonDataLoader.h"
#include "tests/twodevice/TwoDeviceWorld.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using holdout::testing::MessageBuilder;
using holdout::testing::TwoDeviceWorld;
using nlohmann::json;

namespace {

class Corpus {
public:
    explicit Corpus(fs::path root) : root_(std::move(root)) {}

    void Add(const std::string& target, const std::string& bytes) {
        const fs::path folder = root_ / target;
        fs::create_directories(folder);
        std::ofstream(folder / std::to_string(count_[target]++), std::ios::binary) << bytes;
    }
    void Add(const std::string& target, const Bytes& bytes) { Add(target, std::string(bytes.begin(), bytes.end())); }
    void Report() const {
        for (const auto& [target, n] : count_) std::cout << target << ": " << n << " seeds\n";
    }

private:
    fs::path root_;
    std::map<std::string, int> count_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The files with `extension` in `sub` of every data folder, sorted.
std::vector<fs::path> Files(const std::vector<fs::path>& folders, const std::string& sub, const std::string& extension) {
    std::vector<fs::path> out;
    for (const auto& folder : folders) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder / sub, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == extension) out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

/// What each device of a two-device level sends the other in its first second.
std::vector<Bytes> Sent(bool server) {
    TwoDeviceWorld device(server);
    device.Frames(60);
    std::vector<Bytes> sent = device.TakeSent();
    std::erase_if(sent, [](const Bytes& m) { return m.size() > 255; });
    return sent;
}

/// Messages as the receiver targets read them: a length byte before each.
std::string Framed(const std::vector<Bytes>& messages) {
    std::string stream;
    for (const Bytes& m : messages) {
        stream += static_cast<char>(m.size());
        stream.append(m.begin(), m.end());
    }
    return stream;
}

/// The skeleton with its first three slots only, their attachments, and its animations' timelines
/// of those slots and of the first four bones.
json SmallSkeleton(json skeleton) {
    constexpr std::size_t kSlots = 3, kBones = 4;
    std::vector<std::string> slots, bones;
    if (skeleton.contains("slots") && skeleton["slots"].is_array()) {
        json kept = json::array();
        for (const auto& slot : skeleton["slots"]) {
            if (kept.size() == kSlots) break;
            kept.push_back(slot);
            slots.push_back(slot.value("name", ""));
        }
        skeleton["slots"] = kept;
    }
    if (skeleton.contains("bones") && skeleton["bones"].is_array()) {
        for (const auto& bone : skeleton["bones"]) {
            if (bones.size() == kBones) break;
            bones.push_back(bone.value("name", ""));
        }
    }
    auto keepOnly = [](json& map, const std::vector<std::string>& names) {
        if (!map.is_object()) return;
        json kept = json::object();
        for (const std::string& n : names) {
            if (map.contains(n)) kept[n] = map[n];
        }
        map = kept;
    };
    if (skeleton.contains("skins") && skeleton["skins"].is_object()) {
        for (auto& [skin, attachments] : skeleton["skins"].items()) keepOnly(attachments, slots);
    }
    if (skeleton.contains("animations") && skeleton["animations"].is_object()) {
        for (auto& [name, animation] : skeleton["animations"].items()) {
            if (animation.contains("slots")) keepOnly(animation["slots"], slots);
            if (animation.contains("bones")) keepOnly(animation["bones"], bones);
        }
    }
    return skeleton;
}

bool LoadsAsSkeleton(const std::string& text) {
    try {
        skeleton::SkeletonDataLoader::FromText(text, "seed.json");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Messages(Corpus& corpus) {
    std::vector<Bytes> toClient = Sent(true);
    std::vector<Bytes> toServer = Sent(false);
    corpus.Add("receiver_client", Framed(toClient));
    corpus.Add("receiver_server", Framed(toServer));
    // One message of each kind, as the receiver tests build them.
    const std::vector<Bytes> client = {
        MessageBuilder().Byte(1).Hero(100, 50, 1, 0).Byte(2).Zombie(7, 300, 40).Zombie(8, 500, 60, 0, 2).Byte(1)
            .Item(20, 1, 400, 30, 55).Done(),
        MessageBuilder().Byte(2).Byte(1).UShort(7).Done(),
        MessageBuilder().Byte(5).Byte(0).Byte(12).Byte(20).Byte(3).UShort(300).Byte(0).Done(),
        MessageBuilder().Byte(6).Byte(2).Done(),
    };
    const std::vector<Bytes> server = {
        MessageBuilder().Byte(3).Hero(100, 50, 2, 0b101).Done(),
        MessageBuilder().Byte(4).Byte(0).UShort(120).UShort(30).Done(),
    };
    corpus.Add("receiver_client", Framed(client));
    corpus.Add("receiver_server", Framed(server));
    toClient.insert(toClient.end(), client.begin(), client.end());
    toServer.insert(toServer.end(), server.begin(), server.end());

    for (const auto* list : {&toClient, &toServer}) {
        for (const Bytes& m : *list) corpus.Add("packages", m);
    }
    using devicelink::LanFrameReader;
    Bytes stream = devicelink::LanTransport::HelloBody("holdout");
    stream = LanFrameReader::Encode(LanFrameReader::Kind::Hello, stream.data(), stream.size());
    for (const Bytes& m : toClient) {
        const Bytes frame = LanFrameReader::Encode(LanFrameReader::Kind::Message, m.data(), m.size());
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    const Bytes alive = LanFrameReader::Encode(LanFrameReader::Kind::KeepAlive, nullptr, 0);
    stream.insert(stream.end(), alive.begin(), alive.end());
    corpus.Add("lan_frames", std::string{static_cast<char>(255), 7} + std::string(stream.begin(), stream.end()));
    corpus.Add("lan_frames", std::string{1, 0} + std::string(stream.begin(), stream.end()));
}

void Lan(Corpus& corpus) {
    for (const char* name : {"Anna's game", "Игра Бориса", "", "a name that is longer than forty bytes at all"}) {
        corpus.Add("lan_announcement", devicelink::LanAnnouncement{47653, name}.Encode());
    }
}

void Texts(Corpus& corpus, const std::vector<fs::path>& folders) {
    for (const auto& file : Files(folders, "text", ".txt")) {
        const std::string text = ReadFile(file);
        corpus.Add("ini", text);
        // Each section on its own too: small inputs mutate faster.
        const auto ini = holdout::IniParser2::FromText(file.string(), text);
        for (const std::string& section : ini.EnumSections()) {
            std::string one = "[" + section + "]\n";
            for (const std::string& key : ini.EnumSection(section)) {
                one += key + "=" + ini.GetSetting(section, key).value_or("") + "\n";
            }
            corpus.Add("ini", one);
        }
        // The labels' texts, some with colour tags.
        int labels = 0;
        for (const auto& [pair, value] : ini.keyPairs()) {
            if (value && (value->find('<') != std::string::npos || labels++ < 20)) corpus.Add("markup", *value);
        }
    }
    corpus.Add("markup", "<color=yellow>12</color> <b>bold <i>and</i></b> <color=#FF000080>red</color>");
}

void Saves(Corpus& corpus) {
    const fs::path folder = fs::temp_directory_path() / ("holdout-seeds-" + std::to_string(::getpid()));
    {
        prefs::FilePrefStore store(folder);
        store.SetInt("Almazes", 120);
        store.SetInt("Level", 3);
        store.SetString("LevelsArray", "1|1|0|0");
        store.SetString("Name", "Игрок");
        store.Save();
    }
    const std::string saved = ReadFile(folder / prefs::FilePrefStore::kFileName);
    fs::remove_all(folder);
    corpus.Add("save", saved);
    // Settings as the game writes them: the defaults, and every entry changed.
    holdout::GameSettings settings;
    corpus.Add("settings", settings.ToJson());
    settings.language = "en";
    settings.musicVolume = 30;
    settings.effectsVolume = 0;
    settings.fullscreen = true;
    settings.showFps = true;
    settings.keys.Bind(1, input::PlayerAction::MoveLeft, input::scancode::kLeft);
    settings.keys.Bind(2, input::PlayerAction::Fire, input::scancode::Letter('P'));
    settings.pads = {"03000000de280000ff11000001000000", ""};
    corpus.Add("settings", settings.ToJson());
    for (const char* stored : {"0|1|0|0", "1|1|1|1|1|1|1|1|1|1|1|1", "120|-5|7", "0|0|0|0|0|0|0|0|0"}) {
        corpus.Add("pref_arrays", std::string{3, 4, '|'} + stored);
    }
}

/// The first `frames` frames of a replay, with the hashes among them.
holdout::Replay Cut(const holdout::Replay& whole, std::int64_t frames) {
    holdout::Replay cut = whole;
    cut.frameTimes.clear();
    cut.inputs.clear();
    cut.checks.clear();
    std::int64_t n = 0;
    std::size_t t = 0, i = 0;
    std::uint32_t tUsed = 0, iUsed = 0;
    while (n < frames && t < whole.frameTimes.size() && i < whole.inputs.size()) {
        cut.AddFrame(whole.frameTimes[t].value, whole.inputs[i].value);
        if (++tUsed == whole.frameTimes[t].count) {
            ++t;
            tUsed = 0;
        }
        if (++iUsed == whole.inputs[i].count) {
            ++i;
            iUsed = 0;
        }
        ++n;
    }
    for (const auto& c : whole.checks) {
        if (c.frame < n) cut.checks.push_back(c);
    }
    return cut;
}

void Replays(Corpus& corpus, const std::vector<fs::path>& folders) {
    for (const auto& file : Files(folders, "replays", ".replay")) {
        const std::string text = ReadFile(file);
        const auto parsed = holdout::ParseReplay(Bytes(text.begin(), text.end()), holdout::kGameVersion);
        if (!parsed.replay) {
            std::cerr << file << ": " << parsed.error << "\n";
            continue;
        }
        // Short ones mutate faster; the small ones whole too, as the kept files are (format 1 or 2).
        if (text.size() <= 32 * 1024) corpus.Add("replay", text);
        for (const std::int64_t frames : {1, 61, 300}) corpus.Add("replay", Cut(*parsed.replay, frames).Encode());
        // A frame with what the kept runs may lack: pointer calls and a key position pressed.
        holdout::Replay pointed = Cut(*parsed.replay, 2);
        holdout::ReplayInput in;
        in.pointer = {{ui::EventSystem::PointerCall::Kind::Down, ui::EventSystem::kMousePointer, {640, 360}},
                      {ui::EventSystem::PointerCall::Kind::Move, ui::EventSystem::kMousePointer, {650, 362}},
                      {ui::EventSystem::PointerCall::Kind::Up, ui::EventSystem::kMousePointer, {650, 362}}};
        in.pressedScancodes = {input::scancode::kSpace};
        pointed.AddFrame(1.0f / 60, in);
        corpus.Add("replay", pointed.Encode());
    }
}

void Data(Corpus& corpus, const std::vector<fs::path>& folders) {
    for (const auto& file : Files(folders, "scenes", ".json")) {
        const std::string text = ReadFile(file);
        corpus.Add("scene", text);
        // Each object on its own too: small scenes that between them hold every kind of component.
        const json scene = json::parse(text);
        if (!scene.contains("objects")) continue;
        for (const auto& object : scene["objects"]) corpus.Add("scene", json{{"objects", {object}}}.dump());
    }
    for (const auto& file : Files(folders, "templates", ".json")) corpus.Add("template", ReadFile(file));
    for (const auto& file : Files(folders, "sprites", ".json")) {
        // Whole, and each sprite of a list on its own.
        const std::string text = ReadFile(file);
        corpus.Add("sprites", text);
        const json sprites = json::parse(text);
        if (!sprites.contains("sprites")) continue;
        for (const auto& sprite : sprites["sprites"]) corpus.Add("sprites", sprite.dump());
    }
    for (const auto& file : Files(folders, "skeletons", ".json")) {
        // Whole, and with one animation at a time: smaller inputs mutate faster.
        const std::string text = ReadFile(file);
        corpus.Add("skeleton", text);
        const json skeleton = json::parse(text);
        if (!skeleton.contains("animations")) continue;
        for (const auto& [name, animation] : skeleton["animations"].items()) {
            json one = skeleton;
            one["animations"] = json{{name, animation}};
            corpus.Add("skeleton", one.dump());
            // And a few kilobytes of it: three slots with their attachments and what the animation
            // does to them and to four bones (a campaign mutates texts that short).
            json small = SmallSkeleton(one);
            if (LoadsAsSkeleton(small.dump())) corpus.Add("skeleton", small.dump());
        }
    }
    for (const auto& file : Files(folders, "sounds", ".wav")) {
        // The start of each sound: a real header and real samples, and short.
        const audio::AudioClip clip = audio::WavFile::Read(file);
        std::vector<std::int16_t> start(clip.samples().begin(),
                                        clip.samples().begin() + static_cast<std::ptrdiff_t>(
                                                                     std::min<std::size_t>(clip.samples().size(), 512)));
        start.resize(start.size() - start.size() % static_cast<std::size_t>(clip.channels()));
        corpus.Add("wav", audio::WavFile::Encode(audio::AudioClip(clip.name(), start, clip.channels(), clip.sampleRate())));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fuzz_seeds <output folder> <data folder>...\n";
        return 2;
    }
    spdlog::set_level(spdlog::level::off);
    const fs::path out = argv[1];
    fs::remove_all(out);
    const std::vector<fs::path> folders(argv + 2, argv + argc);
    Corpus corpus(out);
    Messages(corpus);
    Lan(corpus);
    Texts(corpus, folders);
    Saves(corpus);
    Data(corpus, folders);
    Replays(corpus, folders);
    corpus.Report();
    return 0;
}
