/*
 * Keeps no state of its own: stored data, objects and random draws go through the store, world and
 * generator the caller passes in. Integer arrays leave as text through Join, Zeros or
 * IntArray2ToStr and come back through Decode, with Reshape cutting the flat list into rows, so a
 * table's shape must be supplied again by the reader. Changes to the store are saved at once. The
 * animation helpers first resolve the object to its figure through Figure, directly or by way of
 * Instance, which is where a missing figure is logged.
 */
#include "toolkit/UniScrs.h"

#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Renderer.h"
#include "toolkit/SharedObjects.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <fstream>
#include <system_error>

namespace holdout {

namespace {

constexpr char kSeparator = '|';

// A negative size becomes 0; a plain cast would turn it into a huge std::size_t.
std::size_t Count(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// Only spaces and tabs go; a line break stays and makes ParseInt32 refuse the text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

/// The pieces of `text` split at every `comma`, parsed; unreadable ones are 0 and counted in `bad`.
/// With `want` set, exactly that many entries (missing ones are 0 and counted too).
UniScrs::IntArray Decode(std::string_view text, char comma, std::optional<std::size_t> want, int& bad) {
    // Without a wanted size, "1||x" gives 1, 0, 0 with bad = 2. With a wanted size of 2, "5|6|7"
    // gives 5, 6 and the rest is ignored.
    UniScrs::IntArray out;
    bad = 0;
    // Splitting empty text would yield one empty piece, so an empty array would come back as a
    // single bad 0.
    if (text.empty() && !want) return out;
    std::size_t start = 0;
    while (!want || out.size() < *want) {
        const std::size_t stop = text.find(comma, start);
        const std::string_view piece = text.substr(start, stop == std::string_view::npos ? text.size() - start : stop - start);
        auto v = UniScrs::ParseInt32(piece);
        if (!v) ++bad;
        out.push_back(v.value_or(0));
        // The text after the last separator is a piece too, so "1|" read without a wanted size
        // ends in an empty entry that counts as bad.
        if (stop == std::string_view::npos) break;
        start = stop + 1;
    }
    if (want && out.size() < *want) {
        // The text ran out early: "5" with three entries wanted becomes 5, 0, 0 and adds 2 to bad.
        bad += static_cast<int>(*want - out.size());
        out.resize(*want, 0);
    }
    return out;
}

// Widening to long long lets one template print the signed and unsigned element types used here as
// numbers: the bytes 7 and 200 joined by "," give "7,200".
template <class T>
std::string Join(std::span<const T> arr, std::string_view comma) {
    std::string out;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (i > 0) out += comma;
        out += std::to_string(static_cast<long long>(arr[i]));
    }
    return out;
}

// Three zeros give "0|0|0", which is 2 * count - 1 characters, the length PrefsIntArray2Get tests
// for. A count of 0 gives empty text.
std::string Zeros(std::size_t count, char comma) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += comma;
        out += '0';
    }
    return out;
}

// The cells must number at least rows * cols, since nothing is checked here; callers ensure it by
// passing that product to Decode as the wanted size. With 3 columns, out[1][2] is cells[5].
UniScrs::IntTable Reshape(const UniScrs::IntArray& cells, std::size_t rows, std::size_t cols) {
    UniScrs::IntTable out(rows, std::vector<std::int32_t>(cols, 0));
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < cols; ++j) out[i][j] = cells[i * cols + j];
    }
    return out;
}

void Warn(const std::string& name, int bad) {
    if (bad > 0) spdlog::warn("stored '{}' has {} unreadable entries; they read as 0", name, bad);
}

void Save(prefs::PrefStore& store) {
    // The store logs its own failures and keeps the last good state; the game carries on.
    store.Save();
}

}  // namespace

std::optional<std::int32_t> UniScrs::ParseInt32(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus, so one leading plus is dropped here and
    // "+7" reads as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed: ec reports text without digits or a number out of range, while ptr
    // short of the end reveals leftovers, as in "12x" or "1 2".
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// ----- stored arrays and tables -----

UniScrs::IntArray UniScrs::PrefsIntArrayGet(const prefs::PrefStore& store, const std::string& name) {
    int bad = 0;
    IntArray out = Decode(store.GetString(name, ""), kSeparator, std::nullopt, bad);
    Warn(name, bad);
    return out;
}

void UniScrs::PrefsIntArraySet(prefs::PrefStore& store, const std::string& name, const IntArray& arr) {
    // The view has an explicit length of 1 because a single char has no terminating null.
    store.SetString(name, IntArrayToStr(arr, std::string_view(&kSeparator, 1)));
    Save(store);
}

void UniScrs::PrefsIntArrayInit(prefs::PrefStore& store, const std::string& name, std::int32_t SizeArray) {
    // An array that is long enough, or longer, is left alone. A shorter one loses its values as
    // well: "5|6" with a size of 3 becomes "0|0|0". A size of 0 or less writes nothing.
    if (PrefsIntArrayGet(store, name).size() >= Count(SizeArray)) return;
    store.SetString(name, Zeros(Count(SizeArray), kSeparator));
    Save(store);
}

void UniScrs::PrefsIntArrayInit(prefs::PrefStore& store, const std::string& name, std::int32_t arr_x,
                                std::int32_t arr_y, char comma) {
    // Unlike the overload without a comma, this one overwrites whatever is stored without looking
    // at it.
    store.SetString(name, Zeros(Count(arr_x) * Count(arr_y), comma));
    Save(store);
}

UniScrs::IntTable UniScrs::PrefsIntArray2Get(prefs::PrefStore& store, const std::string& name, std::int32_t arr_x,
                                             std::int32_t arr_y) {
    const std::size_t cells = Count(arr_x) * Count(arr_y);
    std::string text = store.GetString(name, "");
    // The length fits only entries of one character: a 2 by 3 table takes 11. A cell such as 10 or
    // -1 makes the text longer, and the next read then resets the whole table to zeros. The test
    // on cells keeps 2 * cells - 1 from wrapping around when a dimension is 0.
    if (cells > 0 && text.size() != 2 * cells - 1) {
        PrefsIntArrayInit(store, name, arr_x, arr_y, kSeparator);
        // Read again so that the zeros just stored are decoded, not the old text.
        text = store.GetString(name, "");
    }
    int bad = 0;
    const IntArray values = Decode(text, kSeparator, cells, bad);
    Warn(name, bad);
    return Reshape(values, Count(arr_x), Count(arr_y));
}

void UniScrs::PrefsIntArray2Set(prefs::PrefStore& store, const std::string& name, const IntTable& table) {
    store.SetString(name, IntArray2ToStr(table, kSeparator));
    Save(store);
}

// Rows leave no mark in the text: {{1, 2}, {3, 4}} with '|' gives "1|2|3|4". The flag first spans
// all rows, so a separator also stands between rows, and an empty row adds none.
std::string UniScrs::IntArray2ToStr(const IntTable& table, char comma) {
    std::string out;
    bool first = true;
    for (const auto& row : table) {
        for (std::int32_t v : row) {
            if (!first) out += comma;
            first = false;
            out += std::to_string(v);
        }
    }
    return out;
}

UniScrs::IntTable UniScrs::IntStrToArray2(std::string_view Str, std::int32_t arr_x, std::int32_t arr_y, char comma) {
    int bad = 0;
    // The count of bad pieces is dropped, so unlike the reads from the store this conversion logs
    // nothing.
    return Reshape(Decode(Str, comma, Count(arr_x) * Count(arr_y), bad), Count(arr_x), Count(arr_y));
}

void UniScrs::PrefsBoolSet(prefs::PrefStore& store, const std::string& name, bool value) {
    store.SetInt(name, value ? 1 : 0);
    Save(store);
}

bool UniScrs::PrefsBoolGet(const prefs::PrefStore& store, const std::string& name, bool DefaultValue) {
    // Only a stored 1 is true; any other number, such as 2, reads as false.
    return store.GetInt(name, DefaultValue ? 1 : 0) == 1;
}

UniScrs::IntArray UniScrs::IntArrayInit(std::int32_t SizeArray) { return IntArray(Count(SizeArray), 0); }

std::string UniScrs::IntArrayToStr(std::span<const std::int32_t> arr, std::string_view comma) { return Join(arr, comma); }

std::string UniScrs::UshortArrayToStr(std::span<const std::uint16_t> arr, std::string_view comma) {
    return Join(arr, comma);
}

std::string UniScrs::ByteArrayToStr(std::span<const std::uint8_t> arr, std::string_view comma) { return Join(arr, comma); }

void UniScrs::LoadBinary(Bytes& out, engine::World& world, const std::string& filename) {
    auto content = world.files().Read("text/" + filename + ".bytes");
    if (!content) content = world.LoadText(filename);
    // Cleared even when neither source has the resource, so the caller's earlier bytes do not
    // remain.
    out.clear();
    if (content) out.assign(content->begin(), content->end());
}

// The bytes go to a temporary file in the target's own folder, which is then renamed over the
// target. A failed write therefore leaves an existing target as it was.
bool UniScrs::SaveBinary(std::span<const std::uint8_t> bytes, const std::string& filename,
                         const std::filesystem::path& dataFolder) {
    const std::filesystem::path name(filename);
    // "." and ".." have no parent path, so the path tests would let them through and they are
    // compared by name.
    if (filename.empty() || name.has_parent_path() || name.is_absolute() || filename == "." || filename == "..") {
        spdlog::error("not a plain file name to save bytes under: '{}'", filename);
        return false;
    }
    const auto folder = dataFolder / "Resources";
    const auto target = folder / (filename + ".bytes");
    const auto temporary = folder / (filename + ".bytes.tmp");
    std::error_code ec;
    // The result is not tested here: if the folder is missing, the stream below fails to open and
    // that is reported as a failed write.
    std::filesystem::create_directories(folder, ec);
    {
        // The inner block closes the file before the rename, which some platforms refuse for an
        // open file.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes so that a write error shows in the test that follows, not at
        // closing, where it would go unnoticed.
        file.flush();
        if (!file) {
            spdlog::error("cannot write '{}'", temporary.string());
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        spdlog::error("cannot replace '{}': {}", target.string(), ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// ----- objects -----

engine::GameObject* UniScrs::CreateObject(engine::World& world, const engine::TemplateRef& prefab,
                                          const engine::Vector3& Position, float Angle, bool isFlipX) {
    if (!prefab) {
        spdlog::error("no template to create an object from");
        return nullptr;
    }
    engine::GameObject& o = world.Instantiate(*prefab.get(), Position, engine::Quaternion::EulerZ(Angle));
    if (isFlipX) {
        // Negating the current scale keeps the template's own size: (2, 2, 1) becomes (-2, 2, 1).
        const engine::Vector3 s = o.transform().localScale();
        o.transform().setLocalScale({-s.x, s.y, s.z});
    }
    return &o;
}

engine::GameObject* UniScrs::CreateUIObject(engine::World& world, const engine::TemplateRef& prefab, float x, float y,
                                            float z, float Angle, float scaleX, float scaleY, float scaleZ) {
    if (!prefab) {
        spdlog::error("no template to create an interface object from");
        return nullptr;
    }
    const engine::Vector3 position{x, y, z};
    engine::GameObject& o = world.Instantiate(*prefab.get(), position, engine::Quaternion::EulerZ(Angle));
    // Without a canvas the object is still placed and returned, only without a parent.
    if (engine::GameObject* canvas = SharedObjects::Canvas(world)) {
        o.transform().SetParent(&canvas->transform(), true);
    } else {
        spdlog::warn("no \"Canvas\" for '{}'", o.name());
    }
    // Local values are relative to the parent, so position and scale are set after attaching; set
    // earlier, they could be altered by SetParent.
    o.transform().setLocalPosition(position);
    if (auto* rect = o.GetComponent<ui::RectTransform>()) rect->setAnchoredPosition({x, y});
    // Only scaleX is tested: (0, 2, 2) also becomes (1, 1, 1), while a 0 in y or z alone is kept.
    o.transform().setLocalScale(scaleX == 0 ? engine::Vector3{1, 1, 1} : engine::Vector3{scaleX, scaleY, scaleZ});
    return &o;
}

// Searches depth first: each child's whole subtree comes before the next sibling, so a match deep
// under the first child wins over a direct second child.
engine::GameObject* UniScrs::FindObject(engine::GameObject& parent, std::string_view name) {
    if (parent.name() == name) return &parent;
    for (engine::Transform* child : parent.transform().children()) {
        if (engine::GameObject* found = FindObject(child->gameObject(), name)) return found;
    }
    return nullptr;
}

int UniScrs::CountObjectsWithTag(const engine::World& world, std::string_view tag) {
    return world.CountObjectsWithTag(tag);
}

void UniScrs::DestroyObjectWithTag(engine::World& world, std::string_view tag) {
    auto found = world.FindGameObjectsWithTag(tag);
    if (!found.empty()) world.Destroy(found.front());
}

std::vector<engine::Transform*> UniScrs::FindTransformsWithTag(const engine::World& world, std::string_view name) {
    std::vector<engine::Transform*> out;
    for (engine::GameObject* o : world.FindGameObjectsWithTag(name)) out.push_back(&o->transform());
    return out;
}

// ----- angles, directions and distances -----

engine::Quaternion UniScrs::AngleFlipX(float angle, bool isFlipX) {
    engine::Quaternion q = engine::Quaternion::EulerZ(angle);
    // A turn by a about z has z = sin(a/2) and w = cos(a/2). Exchanging them gives the half angle
    // 90 - a/2, which is a turn by 180 - a: 30 degrees becomes 150.
    if (isFlipX) std::swap(q.z, q.w);
    return q;
}

float UniScrs::FindDegree(const engine::Vector3& vec) {
    // atan2 answers between -180 and 180 degrees, so negative results are moved up a full turn:
    // (0, -1) gives -90, then 270.
    float degrees = std::atan2(vec.y, vec.x) * 180.0f / 3.1415927f;
    if (degrees < 0) degrees += 360.0f;
    // Just below 0 degrees the sum rounds up to 360, and -0 stays -0: both are 0 in [0, 360).
    if (degrees >= 360.0f || degrees == 0.0f) return 0.0f;
    return degrees;
}

engine::Vector3 UniScrs::AngleToVector3(float angle) { return engine::Quaternion::EulerZ(angle) * engine::Vector3{1, 0, 0}; }

// Only the angle from eulerZ() is passed on, so the result is a unit direction in the x-y plane.
engine::Vector3 UniScrs::QuaternToVector3(const engine::Quaternion& quatern) { return AngleToVector3(quatern.eulerZ()); }

// Compare the result with a squared radius: (0, 0) and (3, 4) give 25, which matches a distance of
// 5.
float UniScrs::SqrtDistance2(const engine::Vector3& vec1, const engine::Vector3& vec2) {
    const float dx = vec1.x - vec2.x, dy = vec1.y - vec2.y;
    return dx * dx + dy * dy;
}

float UniScrs::SqrtDistance2(const engine::Vector2& vec1, const engine::Vector2& vec2) {
    const float dx = vec1.x - vec2.x, dy = vec1.y - vec2.y;
    return dx * dx + dy * dy;
}

// ----- random choices -----

bool UniScrs::RandomChance(engine::Random& random, float percent) { return random.Range(0.0f, 100.0f) <= percent; }

int UniScrs::RandomStringIndex(engine::Random& random, const std::vector<std::string>& strs) {
    // This 0 is not a valid index into the empty list, so the caller must check for emptiness
    // before using it.
    if (strs.empty()) return 0;
    return random.Range(0, static_cast<int>(strs.size()));
}

// Weights need not add up to 1 or 100. With {1, 3} the total is 4, and a draw of 2.5 lies in [1,
// 4), so index 1 is chosen. An entry of weight 0 has an empty interval and cannot match in the
// loop.
int UniScrs::RandomWeightedChoose(engine::Random& random, std::span<const float> weights) {
    float total = 0;
    for (float w : weights) total += w;
    const float r = random.Range(0.0f, total);
    float lo = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (lo <= r && r < lo + weights[i]) return static_cast<int>(i);
        lo += weights[i];
    }
    // Reached when the draw equals the total, which lies outside the last half-open interval, or
    // when there are no weights.
    return 0;
}

engine::Vector3 UniScrs::RandomVector3(engine::Random& random, float MaxValue) {
    const float x = random.Range(-MaxValue, MaxValue);
    const float y = random.Range(-MaxValue, MaxValue);
    return {x, y, 0};
}

// ----- skeleton animation -----

namespace {

// C narrows the search to one kind of figure. An object that lacks that kind is logged and gives
// nullptr, just like a null object.
template <class C = skeleton::SkeletonComponent>
C* Figure(engine::GameObject* obj) {
    C* c = obj != nullptr ? obj->GetComponent<C>() : nullptr;
    if (c == nullptr) spdlog::error("{} has no animated figure", obj != nullptr ? obj->name() : std::string("no object"));
    return c;
}

// Also null when the component exists but its instance() is null; that case logs nothing, so
// callers test the pointer.
skeleton::SkeletonInstance* Instance(engine::GameObject* obj) {
    skeleton::SkeletonComponent* c = Figure(obj);
    return c != nullptr ? c->instance() : nullptr;
}

}  // namespace

void UniScrs::SetAnim(engine::GameObject* obj, const std::string& Anim, bool isLoop, float TimeScale) {
    SetAnimSet(obj, Anim, 0, isLoop, TimeScale);
}

void UniScrs::SetAnimSet(engine::GameObject* obj, const std::string& Anim, std::int32_t Set, bool isLoop,
                         float TimeScale) {
    if (skeleton::SkeletonInstance* i = Instance(obj)) {
        i->SetAnimation(Set, Anim, isLoop);
        i->SetTimeScale(TimeScale);
    }
}

void UniScrs::AddAnim(engine::GameObject* obj, const std::string& Anim, bool isLoop, float TimeScale) {
    if (skeleton::SkeletonInstance* i = Instance(obj)) {
        i->AddAnimation(1, Anim, isLoop, 0);
        i->SetTimeScale(TimeScale);
    }
}

void UniScrs::AnimResetSet(engine::GameObject* obj, std::int32_t Set) {
    if (skeleton::SkeletonInstance* i = Instance(obj)) i->ResetTrack(Set);
}

std::string UniScrs::GetAnimName(engine::GameObject* obj) { return GetAnimNameSet(obj, 0); }

std::string UniScrs::GetAnimNameSet(engine::GameObject* obj, std::int32_t Set) {
    skeleton::SkeletonInstance* i = Instance(obj);
    return i != nullptr ? i->CurrentName(Set) : std::string();
}

bool UniScrs::isAnimName(engine::GameObject* obj, std::string_view name) { return isAnimNameSet(obj, name, 0); }

bool UniScrs::isAnimNameSet(engine::GameObject* obj, std::string_view name, std::int32_t Set) {
    skeleton::SkeletonInstance* i = Instance(obj);
    // The track is tested first because an empty one has the name "", which would otherwise match
    // a request for "".
    return i != nullptr && i->state().current(Set) != nullptr && i->CurrentName(Set) == name;
}

bool UniScrs::isAnimComplete(engine::GameObject* obj) { return isAnimCompleteSet(obj, 0); }

bool UniScrs::isAnimCompleteSet(engine::GameObject* obj, std::int32_t Set) {
    skeleton::SkeletonInstance* i = Instance(obj);
    return i != nullptr && i->IsComplete(Set);
}

std::int32_t UniScrs::GetAnimTime(engine::GameObject* obj, float MaxPercent) {
    skeleton::SkeletonInstance* i = Instance(obj);
    return i != nullptr ? i->Progress(MaxPercent) : 0;
}

void UniScrs::SetAnimTimeScale(engine::GameObject* obj, float TimeScale) {
    if (skeleton::SkeletonInstance* i = Instance(obj)) i->SetTimeScale(TimeScale);
}

// The pointer is borrowed from the figure's instance; the caller does not own it.
skeleton::AnimationState* UniScrs::GetAnimState(engine::GameObject* obj) {
    skeleton::SkeletonInstance* i = Instance(obj);
    return i != nullptr ? &i->state() : nullptr;
}

void UniScrs::SetAnimFlipX(engine::GameObject* obj, bool flipx) {
    if (skeleton::SkeletonInstance* i = Instance(obj)) i->SetFlipX(flipx);
}

bool UniScrs::GetAnimFlipX(engine::GameObject* obj) {
    skeleton::SkeletonInstance* i = Instance(obj);
    return i != nullptr && i->flipX();
}

void UniScrs::SetAnimColor(engine::GameObject* obj, float r, float g, float b, float a) {
    if (skeleton::SkeletonInstance* i = Instance(obj)) i->SetColor({r, g, b, a});
}

engine::Color UniScrs::GetAnimColor(engine::GameObject* obj) {
    skeleton::SkeletonInstance* i = Instance(obj);
    // With no figure the caller gets a default-constructed engine::Color.
    if (i == nullptr) return {};
    const skeleton::Color c = i->color();
    return {c.r, c.g, c.b, c.a};
}

void UniScrs::SetSkin(engine::GameObject* obj, const std::string& skin) {
    if (skeleton::SkeletonInstance* i = Instance(obj)) i->SetSkin(skin);
}

std::string UniScrs::GetSkin(engine::GameObject* obj) {
    skeleton::SkeletonInstance* i = Instance(obj);
    return i != nullptr ? i->skinName() : std::string();
}

void UniScrs::AnimAssetInit(engine::GameObject* obj, const engine::AssetRef<skeleton::SkeletonData>& _DataAsset) {
    // Asks for the world figure specifically, so an object that carries only a SkeletonGraphic is
    // logged and left unchanged.
    if (auto* figure = Figure<skeleton::SkeletonAnimation>(obj)) figure->SetDataAsset(_DataAsset);
}

void UniScrs::AnimAssetInitUI(engine::GameObject* obj, const engine::AssetRef<skeleton::SkeletonData>& _DataAsset) {
    if (auto* portrait = Figure<skeleton::SkeletonGraphic>(obj)) portrait->SetDataAsset(_DataAsset);
}

// The draw order belongs to whatever draws the object: its figure, or else a sprite or particle
// renderer (flat effects such as blood splashes get the order a figure would).
void UniScrs::SetAnimOrder(engine::GameObject* obj, std::int32_t order) {
    // A null object is passed over silently here, while the helpers that go straight to Figure log
    // it.
    if (obj == nullptr) return;
    // The renderer takes the order only when there is no SkeletonAnimation; an object with both
    // gets it on the figure.
    if (auto* renderer = obj->GetComponent<ui::Renderer>(); renderer != nullptr && obj->GetComponent<skeleton::SkeletonAnimation>() == nullptr) {
        renderer->sortingOrder = order;
        return;
    }
    if (auto* figure = Figure<skeleton::SkeletonAnimation>(obj)) figure->sortingOrder = order;
}

std::int32_t UniScrs::GetAnimOrder(engine::GameObject* obj) {
    if (obj == nullptr) return 0;
    // Must choose between renderer and figure exactly as SetAnimOrder does, or a read would not
    // return the order that was set.
    if (auto* renderer = obj->GetComponent<ui::Renderer>(); renderer != nullptr && obj->GetComponent<skeleton::SkeletonAnimation>() == nullptr) {
        return renderer->sortingOrder;
    }
    auto* figure = Figure<skeleton::SkeletonAnimation>(obj);
    return figure != nullptr ? figure->sortingOrder : 0;
}

std::int32_t UniScrs::GetAnimOrder(engine::GameObject* obj, std::int32_t order) {
    (void)order;
    return GetAnimOrder(obj);
}

// ----- looks by fill level -----

int UniScrs::SpriteIndexByValue(int n, float value, float maxvalue) {
    if (n <= 0) return 0;
    const float ratio = value / maxvalue;
    const float step = 1.0f / static_cast<float>(n);
    const float index = static_cast<float>(n - 1) - std::floor(ratio / step);
    // This must precede the clamp and the cast: clamp lets NaN through, and converting NaN to int
    // is undefined. A positive value out of 0 is infinite instead and ends at index 0.
    if (std::isnan(index)) return n - 1;  // 0 out of 0: nothing left
    return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(n - 1)));
}

}  // namespace holdout
