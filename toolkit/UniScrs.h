#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/prefs/PrefStore.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"
#include "toolkit/ByteArrays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
class DataFiles;
class Transform;
}  // namespace engine

namespace holdout {

/// The game's static helpers: stored arrays and tables, byte arrays, object creation and lookup,
/// angles and squared distances, random choices.
class UniScrs {
public:
    using IntArray = std::vector<std::int32_t>;
    /// Rows of equal length: table[row][column].
    using IntTable = std::vector<std::vector<std::int32_t>>;
    using Bytes = std::vector<std::uint8_t>;

    /// A decimal int32 as commands and stored texts give it: an optional sign, digits, blanks
    /// around them allowed; nullopt for anything else (or a number out of range).
    static std::optional<std::int32_t> ParseInt32(std::string_view text);

    // ----- Stored integer arrays and tables -----
    // An array is stored as its decimal entries joined by "|"; a table as its entries row by row.
    // A stored piece that is not a decimal int32 reads as 0 (and is logged); the other entries
    // keep their values and places. Every write saves the store.

    /// The array under `name`; empty when the key is absent or holds the empty text.
    static IntArray PrefsIntArrayGet(const prefs::PrefStore& store, const std::string& name);
    static void PrefsIntArraySet(prefs::PrefStore& store, const std::string& name, const IntArray& arr);
    /// Length repair: an array shorter than SizeArray is replaced by SizeArray zeros.
    static void PrefsIntArrayInit(prefs::PrefStore& store, const std::string& name, std::int32_t SizeArray);
    /// Writes arr_x * arr_y zeros joined by comma.
    static void PrefsIntArrayInit(prefs::PrefStore& store, const std::string& name, std::int32_t arr_x,
                                  std::int32_t arr_y, char comma);
    /// The arr_x by arr_y table under `name`; a text that is not exactly 2 * arr_x * arr_y - 1
    /// characters long is first replaced by zeros.
    static IntTable PrefsIntArray2Get(prefs::PrefStore& store, const std::string& name, std::int32_t arr_x,
                                      std::int32_t arr_y);
    static void PrefsIntArray2Set(prefs::PrefStore& store, const std::string& name, const IntTable& table);
    static std::string IntArray2ToStr(const IntTable& table, char comma);
    /// Entry [i][j] is piece i * arr_y + j of Str split at comma; missing or unreadable pieces are 0.
    static IntTable IntStrToArray2(std::string_view Str, std::int32_t arr_x, std::int32_t arr_y, char comma);
    static void PrefsBoolSet(prefs::PrefStore& store, const std::string& name, bool value);
    static bool PrefsBoolGet(const prefs::PrefStore& store, const std::string& name, bool DefaultValue);
    static IntArray IntArrayInit(std::int32_t SizeArray);
    static std::string IntArrayToStr(std::span<const std::int32_t> arr, std::string_view comma);
    static std::string UshortArrayToStr(std::span<const std::uint16_t> arr, std::string_view comma);
    static std::string ByteArrayToStr(std::span<const std::uint8_t> arr, std::string_view comma);
    /// The raw bytes of the data resource `filename` ("text/<filename>.bytes", else the text
    /// resource of that name); empty when there is none.
    static void LoadBinary(Bytes& out, engine::World& world, const std::string& filename);
    /// Writes the bytes to <dataFolder>/Resources/<filename>.bytes, replacing the file whole.
    /// False (and logged) when the name is not a plain file name or the file cannot be written.
    static bool SaveBinary(std::span<const std::uint8_t> bytes, const std::string& filename,
                           const std::filesystem::path& dataFolder);

    // ----- Byte arrays (the message helpers) -----
    static std::uint16_t UShortIncreaseConflict(std::uint16_t Number, std::uint8_t ByteContains) {
        return ByteArrays::UShortIncreaseConflict(Number, ByteContains);
    }
    static bool isNumberContainsByte(std::uint16_t Number, std::uint8_t ByteContains) {
        return ByteArrays::isNumberContainsByte(Number, ByteContains);
    }
    static std::uint8_t ConvertToByte(const std::array<bool, 8>& bits) { return ByteArrays::ConvertToByte(bits); }
    static std::uint8_t ConvertBoolArrayToByte(std::span<const bool> source) {
        return ByteArrays::ConvertBoolArrayToByte(source);
    }
    static std::array<bool, 8> ConvertByteToBoolArray(std::uint8_t b) { return ByteArrays::ConvertByteToBoolArray(b); }
    static Bytes ArraysSum(std::span<const std::uint8_t> arr1, std::span<const std::uint8_t> arr2) {
        return ByteArrays::ArraysSum(arr1, arr2);
    }
    static void ArrayAddByte(Bytes& arr1, std::uint8_t _byte) { ByteArrays::ArrayAddByte(arr1, _byte); }
    static void ArrayAddUShort(Bytes& arr1, std::uint16_t _ushort) { ByteArrays::ArrayAddUShort(arr1, _ushort); }
    static void ArrayAddArray(Bytes& arr1, std::span<const std::uint8_t> arr2) { ByteArrays::ArrayAddArray(arr1, arr2); }
    static std::uint8_t ArrayReadByte(Bytes& arr1) { return ByteArrays::ArrayReadByte(arr1); }
    static std::uint16_t ArrayReadUShort(Bytes& arr1) { return ByteArrays::ArrayReadUShort(arr1); }

    // ----- Objects -----

    /// A copy of the template at Position, turned Angle degrees about z, without a parent;
    /// mirrored horizontally (x scale negated) when isFlipX. nullptr for a missing template.
    static engine::GameObject* CreateObject(engine::World& world, const engine::TemplateRef& prefab,
                                            const engine::Vector3& Position, float Angle, bool isFlipX);
    /// An interface object: a copy of the template turned Angle degrees about z, attached under
    /// "Canvas", at local position (x, y, z) and anchored position (x, y), with local scale Scale,
    /// except that a Scale x of exactly 0 means (1, 1, 1). nullptr for a missing template.
    static engine::GameObject* CreateUIObject(engine::World& world, const engine::TemplateRef& prefab, float x, float y,
                                              float z, float Angle, float scaleX, float scaleY, float scaleZ);
    /// The first of `parent` and everything below it, inactive objects included, in hierarchy
    /// order, named `name`.
    static engine::GameObject* FindObject(engine::GameObject& parent, std::string_view name);
    /// Active objects bearing the tag.
    static int CountObjectsWithTag(const engine::World& world, std::string_view tag);
    /// Destroys the first active object bearing the tag, if there is one.
    static void DestroyObjectWithTag(engine::World& world, std::string_view tag);
    /// The transforms of the active objects bearing the tag, in creation order; valid until the
    /// end of the frame.
    static std::vector<engine::Transform*> FindTransformsWithTag(const engine::World& world, std::string_view name);

    // ----- Angles, directions and distances -----

    /// The rotation of `angle` degrees about z; mirrored (180 - angle) by exchanging z and w.
    static engine::Quaternion AngleFlipX(float angle, bool isFlipX);
    /// The direction of the vector's x and y in degrees, in [0, 360).
    static float FindDegree(const engine::Vector3& vec);
    static engine::Vector3 AngleToVector3(float angle);
    static engine::Vector3 QuaternToVector3(const engine::Quaternion& quatern);
    /// Squared distance in the x-y plane (no square root is taken).
    static float SqrtDistance2(const engine::Vector3& vec1, const engine::Vector3& vec2);
    static float SqrtDistance2(const engine::Vector2& vec1, const engine::Vector2& vec2);

    // ----- Random choices (float ranges include both ends, integer ranges exclude the upper) -----

    /// True when a draw in [0, 100] is at most `percent`.
    static bool RandomChance(engine::Random& random, float percent);
    /// 0 for an empty list (nothing is drawn), else an index drawn uniformly.
    static int RandomStringIndex(engine::Random& random, const std::vector<std::string>& strs);
    /// The entry whose interval [sum of earlier weights, that + its weight) holds a draw in
    /// [0, total]; 0 when none does.
    static int RandomWeightedChoose(engine::Random& random, std::span<const float> weights);
    /// (x, y, 0), each drawn in [-MaxValue, MaxValue].
    static engine::Vector3 RandomVector3(engine::Random& random, float MaxValue);

    // ----- Skeleton animation -----
    // `obj` carries the figure (a skeleton::SkeletonComponent: SkeletonAnimation in the world,
    // SkeletonGraphic on a canvas). Track 0 is the body, track 1 the overlay; every time scale is
    // the whole figure's. A missing object or figure is logged; setters then do nothing and
    // readers return "", false, 0 or null.

    /// Plays Anim on track 0 at once (restarting it), then sets the figure's time scale.
    static void SetAnim(engine::GameObject* obj, const std::string& Anim, bool isLoop, float TimeScale);
    static void SetAnimSet(engine::GameObject* obj, const std::string& Anim, std::int32_t Set, bool isLoop,
                           float TimeScale);
    /// Queues Anim on track 1 (whatever plays on track 0), then sets the figure's time scale.
    static void AddAnim(engine::GameObject* obj, const std::string& Anim, bool isLoop, float TimeScale);
    /// On a track that plays something: back to time 0, then the track is cleared.
    static void AnimResetSet(engine::GameObject* obj, std::int32_t Set);
    static std::string GetAnimName(engine::GameObject* obj);
    /// "" for an empty track.
    static std::string GetAnimNameSet(engine::GameObject* obj, std::int32_t Set);
    static bool isAnimName(engine::GameObject* obj, std::string_view name);
    /// false for an empty track.
    static bool isAnimNameSet(engine::GameObject* obj, std::string_view name, std::int32_t Set);
    /// The current track-0 entry has played a full pass (it stays true).
    static bool isAnimComplete(engine::GameObject* obj);
    static bool isAnimCompleteSet(engine::GameObject* obj, std::int32_t Set);
    /// Progress of the current track-0 pass scaled to MaxPercent, truncated (100: the percentage).
    static std::int32_t GetAnimTime(engine::GameObject* obj, float MaxPercent);
    static void SetAnimTimeScale(engine::GameObject* obj, float TimeScale);
    static skeleton::AnimationState* GetAnimState(engine::GameObject* obj);
    static void SetAnimFlipX(engine::GameObject* obj, bool flipx);
    static bool GetAnimFlipX(engine::GameObject* obj);
    static void SetAnimColor(engine::GameObject* obj, float r, float g, float b, float a);
    static engine::Color GetAnimColor(engine::GameObject* obj);
    /// Switches skin and puts the slots back to their setup pose.
    static void SetSkin(engine::GameObject* obj, const std::string& skin);
    static std::string GetSkin(engine::GameObject* obj);
    /// Rebuilds the world figure of obj from other skeleton data.
    static void AnimAssetInit(engine::GameObject* obj, const engine::AssetRef<skeleton::SkeletonData>& _DataAsset);
    /// The same for the portrait (SkeletonGraphic) of obj.
    static void AnimAssetInitUI(engine::GameObject* obj, const engine::AssetRef<skeleton::SkeletonData>& _DataAsset);
    /// Draw order of the world figure within its layer.
    static void SetAnimOrder(engine::GameObject* obj, std::int32_t order);
    static std::int32_t GetAnimOrder(engine::GameObject* obj);
    /// The same; `order` is not used.
    static std::int32_t GetAnimOrder(engine::GameObject* obj, std::int32_t order);

    // ----- Looks by fill level -----

    /// Index of the look for value out of maxvalue among n looks ordered from full to empty:
    /// n - 1 - floor((value / maxvalue) / (1 / n)), kept within [0, n - 1].
    static int SpriteIndexByValue(int n, float value, float maxvalue);
    /// The look for value out of maxvalue (see SpriteIndexByValue); T{} for an empty list.
    template <class T>
    static T GetSpriteByValue(const std::vector<T>& Sprites, float value, float maxvalue) {
        if (Sprites.empty()) return T{};
        return Sprites[static_cast<std::size_t>(SpriteIndexByValue(static_cast<int>(Sprites.size()), value, maxvalue))];
    }
};

}  // namespace holdout
