/*
 * Turns a JSON skeleton document into a SkeletonData, or throws a SkeletonDataError with the file,
 * the place and the reason. A path is read to text, text is parsed to a JSON tree, and the tree
 * goes to a Reader made for that one document; callers can enter at any of these three stages. The
 * Reader fills a single SkeletonData in a fixed order, because later sections name things from
 * earlier ones and mostly store them as indices. A JSON pointer travels down the tree beside the
 * values, so a failing check can tell where it stands.
 */
#include "platform/skeleton/SkeletonDataLoader.h"

#include "platform/engine/JsonText.h"
#include "platform/skeleton/PolygonTriangulator.h"
#include "platform/skeleton/SkeletonDataError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

namespace skeleton {

namespace {

using json = nlohmann::json;

// Extends a JSON pointer by one member name, escaping the two characters that have a meaning in
// pointers. Under "/slots" the name "arm/left" gives "/slots/arm~1left". Going character by
// character keeps the '~' of an inserted escape from being escaped again.
std::string Child(const std::string& pointer, std::string_view token) {
    std::string out = pointer + "/";
    for (const char c : token) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Extends a pointer by an array position, counted from 0: the third bone is "/bones/2".
std::string Child(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

std::string Quoted(std::string_view name) {
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string(name).
    std::string out;
    out.reserve(name.size() + 2);
    out.append(1, '\'').append(name).append(1, '\'');
    return out;
}

/// Reads one document into a SkeletonData, failing at the first fault with its place.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // The order of the sections matters: slots look up bones, skins look up slots, and animations
    // look up bones, slots, events and attachment keys. Moving a section ahead of one it depends
    // on would make valid names fail as unknown.
    SkeletonData Read(const json& root) {
        data_.name = file_;
        ExpectObject(root, "");
        // Unknown fields are errors here and in the nested objects, so a misspelt optional field
        // is reported instead of silently falling back to its default. A new field has to be added
        // to the matching list as well as read.
        OnlyFields(root, "", {"bones", "slots", "skins", "events", "animations"});
        ReadBones(Required(root, "", "bones"), "/bones");
        std::vector<std::string> setupAttachments;
        if (const json* slots = Field(root, "slots")) {
            setupAttachments = ReadSlots(*slots, "/slots");
        }
        if (const json* events = Field(root, "events")) {
            ReadEvents(*events, "/events");
        }
        // The default skin exists even when the document has no skins, and it sits at index 0.
        // ReadSkins relies on that when it fetches it with front().
        data_.skins.push_back(Skin{"default", {}});
        if (const json* skins = Field(root, "skins")) {
            ReadSkins(*skins, "/skins");
        }
        // Only now does a slot know its attachment names, since ReadSkins collects them. The name
        // may come from any skin, not just the default one. Both lists have one entry per slot,
        // and without a "slots" field both are empty and the loop does nothing.
        for (std::size_t i = 0; i < data_.slots.size(); ++i) {
            if (!setupAttachments[i].empty()) {
                data_.slots[i].attachment = AttachmentKey(static_cast<int>(i), setupAttachments[i],
                                                          Child(Child("/slots", i), "attachment"));
            }
        }
        if (const json* animations = Field(root, "animations")) {
            ReadAnimations(*animations, "/animations");
        }
        // data_ is a member, so it would be copied without the explicit move. The reader is spent
        // afterwards and must not read a second document.
        return std::move(data_);
    }

private:
    // Being noreturn lets functions that return a value end in a call to Fail, as ReadCurve does,
    // and lets the code after a check rely on it having held.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const {
        throw SkeletonDataError(file_, pointer, reason);
    }

    void ExpectObject(const json& j, const std::string& pointer) const {
        if (!j.is_object()) {
            Fail(pointer, "expected an object");
        }
    }

    void ExpectArray(const json& j, const std::string& pointer) const {
        if (!j.is_array()) {
            Fail(pointer, "expected an array");
        }
    }

    void OnlyFields(const json& object, const std::string& pointer, std::initializer_list<std::string_view> allowed) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                Fail(Child(pointer, key), "unknown field " + Quoted(key));
            }
        }
    }

    // Null means the member is absent. A member that is present with a JSON null still gives a
    // pointer, so the type checks of the caller see it and it does not count as left out.
    static const json* Field(const json& object, const char* key) {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    const json& Required(const json& object, const std::string& pointer, const char* key) const {
        const json* found = Field(object, key);
        if (found == nullptr) {
            Fail(pointer, "missing field " + Quoted(key));
        }
        return *found;
    }

    // The range is tested on the double, before narrowing, because converting a value beyond the
    // float range is undefined. 1e39 is a fine double but is refused here, as the largest float is
    // about 3.4e38.
    float Number(const json& j, const std::string& pointer) const {
        if (!j.is_number()) {
            Fail(pointer, "expected a number");
        }
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
            Fail(pointer, "number out of range");
        }
        return static_cast<float>(value);
    }

    // The fallback covers only an absent field. A field that is present with the wrong type fails
    // like a required one.
    float OptionalNumber(const json& object, const std::string& pointer, const char* key, float fallback) const {
        const json* found = Field(object, key);
        return found == nullptr ? fallback : Number(*found, Child(pointer, key));
    }

    float Time(const json& key, const std::string& pointer) const {
        const float time = Number(Required(key, pointer, "time"), Child(pointer, "time"));
        if (time < 0) {
            Fail(Child(pointer, "time"), "time must not be negative");
        }
        return time;
    }

    // Accepts only numbers stored as integers, so 2.0 is refused although its value is whole.
    std::int32_t Int(const json& j, const std::string& pointer) const {
        if (!j.is_number_integer()) {
            Fail(pointer, "expected a whole number");
        }
        // Unsigned values are compared as unsigned first: one above the int64 range would wrap if
        // it were read as signed, and could then pass as a small or negative number. 3000000000
        // fails in this branch, -3000000000 in the signed one.
        if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                   : j.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                         j.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Fail(pointer, "whole number out of range");
        }
        return static_cast<std::int32_t>(j.get<std::int64_t>());
    }

    std::string String(const json& j, const std::string& pointer) const {
        if (!j.is_string()) {
            Fail(pointer, "expected a string");
        }
        return j.get<std::string>();
    }

    // Refusing empty names keeps "" free to mean "none", which is how ReadSlots marks a slot
    // without a setup attachment.
    std::string Name(const json& j, const std::string& pointer) const {
        std::string name = String(j, pointer);
        if (name.empty()) {
            Fail(pointer, "name is empty");
        }
        return name;
    }

    /// Calls visit(name, value, pointer) for each member of an object whose members are named things (skins,
    /// slots, events...), refusing empty names.
    template <typename Visit>
    void ForEachNamed(const json& object, const std::string& pointer, Visit&& visit) const {
        ExpectObject(object, pointer);
        // The library keeps object members sorted by key, so visits come in name order, not in the
        // order of the file. Lists built from these visits, such as events and animations, and the
        // attachment keys get their indices in that order.
        for (const auto& [name, value] : object.items()) {
            const std::string at = Child(pointer, name);
            if (name.empty()) {
                Fail(at, "name is empty");
            }
            visit(name, value, at);
        }
    }

    // Alpha starts at 1 and is overwritten only by a fourth component: [1, 0.5, 0] becomes (1,
    // 0.5, 0, 1). Components outside 0 to 1 are refused, not clamped.
    Color ReadColor(const json& j, const std::string& pointer) const {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
            Fail(pointer, "expected a colour [r, g, b] or [r, g, b, a]");
        }
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            c[i] = Number(j[i], Child(pointer, i));
            if (c[i] < 0 || c[i] > 1) {
                Fail(Child(pointer, i), "colour components run from 0 to 1");
            }
        }
        return {c[0], c[1], c[2], c[3]};
    }

    // A key without a curve is linear. Any other spelling than the two known names fails,
    // including a different case such as "Linear".
    Animation::Curve ReadCurve(const json& key, const std::string& pointer) const {
        const json* curve = Field(key, "curve");
        if (curve == nullptr) {
            return Animation::Curve::Linear;
        }
        const std::string name = String(*curve, Child(pointer, "curve"));
        if (name == "linear") {
            return Animation::Curve::Linear;
        }
        if (name == "stepped") {
            return Animation::Curve::Stepped;
        }
        Fail(Child(pointer, "curve"), "unknown curve " + Quoted(name) + " (expected \"linear\" or \"stepped\")");
    }

    // Searches the bones read so far, which is the whole list once ReadBones has returned.
    int BoneIndex(const json& j, const std::string& pointer) const {
        const std::string name = Name(j, pointer);
        const int index = data_.FindBoneIndex(name);
        if (index < 0) {
            Fail(pointer, "unknown bone " + Quoted(name));
        }
        return index;
    }

    int SlotIndex(std::string_view name, const std::string& pointer) const {
        const int index = data_.FindSlotIndex(name);
        if (index < 0) {
            Fail(pointer, "unknown slot " + Quoted(name));
        }
        return index;
    }

    // Turns an attachment name into its key for one slot. Keys belong to their slot, so the same
    // name can have different keys in two slots, and a key must not be used with another slot.
    // Valid only after ReadSkins has filled the slots' name lists.
    int AttachmentKey(int slot, std::string_view name, const std::string& pointer) const {
        const SlotData& slotData = data_.slots[static_cast<std::size_t>(slot)];
        const int key = slotData.FindAttachmentKey(name);
        if (key < 0) {
            Fail(pointer, "no skin has attachment " + Quoted(name) + " for slot " + Quoted(slotData.name));
        }
        return key;
    }

    void ReadBones(const json& bones, const std::string& pointer) {
        ExpectArray(bones, pointer);
        if (bones.empty()) {
            Fail(pointer, "a skeleton needs at least one bone");
        }
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const json& b = bones[i];
            const std::string at = Child(pointer, i);
            ExpectObject(b, at);
            OnlyFields(b, at, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
            BoneData bone;
            bone.name = Name(Required(b, at, "name"), Child(at, "name"));
            // Lookups return the first match, so a second bone of the same name could never be
            // reached by name. ReadSlots refuses duplicates for the same reason.
            if (data_.FindBoneIndex(bone.name) >= 0) {
                Fail(Child(at, "name"), "duplicate bone " + Quoted(bone.name));
            }
            if (const json* parent = Field(b, "parent")) {
                const std::string parentName = Name(*parent, Child(at, "parent"));
                // Only bones already stored are found, which keeps parents ahead of their children
                // and makes cycles impossible. A bone that names itself fails as well, because it
                // is stored only at the end of its own round.
                bone.parent = data_.FindBoneIndex(parentName);
                if (bone.parent < 0) {
                    // The parent has already failed to resolve; this scan of the raw list only
                    // picks the clearer message. It can meet entries that have not been checked
                    // yet, hence the test for an object before looking for a name.
                    const bool later = std::any_of(bones.begin(), bones.end(), [&](const json& other) {
                        if (!other.is_object()) return false;
                        const auto name = other.find("name");
                        return name != other.end() && *name == parentName;
                    });
                    Fail(Child(at, "parent"), later ? "parent " + Quoted(parentName) + " must be listed before its child"
                                                    : "unknown bone " + Quoted(parentName));
                }
            }
            // Omitted transform fields fall back to no offset, no rotation and a scale of 1, so a
            // bone with just a name leaves its parent's space unchanged.
            bone.x = OptionalNumber(b, at, "x", 0);
            bone.y = OptionalNumber(b, at, "y", 0);
            bone.rotation = OptionalNumber(b, at, "rotation", 0);
            bone.scaleX = OptionalNumber(b, at, "scaleX", 1);
            bone.scaleY = OptionalNumber(b, at, "scaleY", 1);
            bone.length = OptionalNumber(b, at, "length", 0);
            data_.bones.push_back(std::move(bone));
        }
    }

    /// Returns each slot's setup attachment name ("" for none), resolved once the skins are known.
    std::vector<std::string> ReadSlots(const json& slots, const std::string& pointer) {
        ExpectArray(slots, pointer);
        std::vector<std::string> setupAttachments;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const json& s = slots[i];
            const std::string at = Child(pointer, i);
            ExpectObject(s, at);
            OnlyFields(s, at, {"name", "bone", "color", "attachment"});
            SlotData slot;
            slot.name = Name(Required(s, at, "name"), Child(at, "name"));
            if (data_.FindSlotIndex(slot.name) >= 0) {
                Fail(Child(at, "name"), "duplicate slot " + Quoted(slot.name));
            }
            slot.bone = BoneIndex(Required(s, at, "bone"), Child(at, "bone"));
            if (const json* color = Field(s, "color")) {
                slot.color = ReadColor(*color, Child(at, "color"));
            }
            const json* attachment = Field(s, "attachment");
            // Pushed for every slot, with or without an attachment, so that position i here
            // matches slot i in data_.
            setupAttachments.push_back(attachment == nullptr ? "" : Name(*attachment, Child(at, "attachment")));
            data_.slots.push_back(std::move(slot));
        }
        return setupAttachments;
    }

    // The three references come in holding defaults, and an absent field leaves its default alone.
    // If an event is declared with int 5 and a key gives only "float", the key's event keeps 5 and
    // takes the new float.
    void ReadPayload(const json& object, const std::string& pointer, std::int32_t& i, float& f, std::string& s) const {
        if (const json* value = Field(object, "int")) {
            i = Int(*value, Child(pointer, "int"));
        }
        f = OptionalNumber(object, pointer, "float", f);
        if (const json* value = Field(object, "string")) {
            s = String(*value, Child(pointer, "string"));
        }
    }

    void ReadEvents(const json& events, const std::string& pointer) {
        ForEachNamed(events, pointer, [&](const std::string& name, const json& e, const std::string& at) {
            ExpectObject(e, at);
            OnlyFields(e, at, {"int", "float", "string"});
            EventData event;
            event.name = name;
            ReadPayload(e, at, event.intValue, event.floatValue, event.stringValue);
            data_.events.push_back(std::move(event));
        });
    }

    void ReadSkins(const json& skins, const std::string& pointer) {
        ForEachNamed(skins, pointer, [&](const std::string& skinName, const json& slots, const std::string& at) {
            // "default" fills the skin that Read has already put at the front, so the name does
            // not appear twice. Any other skin is appended and then filled as the last element.
            if (skinName != "default") {
                data_.skins.push_back(Skin{skinName, {}});
            }
            // The reference stays valid while the slots are read, since nothing is added to the
            // skin list until the next skin's visit.
            Skin& skin = skinName == "default" ? data_.skins.front() : data_.skins.back();
            ForEachNamed(slots, at, [&](const std::string& slotName, const json& attachments, const std::string& slotAt) {
                const int slot = SlotIndex(slotName, slotAt);
                SlotData& slotData = data_.slots[static_cast<std::size_t>(slot)];
                ForEachNamed(attachments, slotAt, [&](const std::string& name, const json& a, const std::string& aAt) {
                    // A key is the position of the name in the slot's attachmentNames, shared by
                    // all skins. If one skin gives a slot "axe" and "sword", they get keys 0 and
                    // 1; another skin's "sword" for that slot finds key 1 again. Animations can
                    // thus store a key without knowing which skin is worn.
                    int key = slotData.FindAttachmentKey(name);
                    if (key < 0) {
                        key = static_cast<int>(slotData.attachmentNames.size());
                        slotData.attachmentNames.push_back(name);
                    }
                    skin.Set(slot, key, ReadAttachment(a, aAt, name));
                });
            });
        });
    }

    Attachment ReadAttachment(const json& a, const std::string& pointer, const std::string& name) const {
        ExpectObject(a, pointer);
        OnlyFields(a, pointer, {"color", "vertices", "sprite"});
        Attachment attachment;
        attachment.name = name;
        if (const json* color = Field(a, "color")) {
            attachment.color = ReadColor(*color, Child(pointer, "color"));
        }
        const json& vertices = Required(a, pointer, "vertices");
        const std::string verticesAt = Child(pointer, "vertices");
        ExpectArray(vertices, verticesAt);
        if (vertices.size() < 3) {
            Fail(verticesAt, "a polygon needs at least 3 vertices");
        }
        // The limit is inclusive: exactly kMaxVertices points are accepted. Checking the count
        // first avoids reading a long list that would be refused anyway.
        if (vertices.size() > PolygonTriangulator::kMaxVertices) {
            Fail(verticesAt, "a polygon may have at most " + std::to_string(PolygonTriangulator::kMaxVertices) +
                                 " vertices");
        }
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const std::string at = Child(verticesAt, i);
            if (!vertices[i].is_array() || vertices[i].size() != 2) {
                Fail(at, "expected a point [x, y]");
            }
            attachment.vertices.push_back({Number(vertices[i][0], Child(at, 0)), Number(vertices[i][1], Child(at, 1))});
        }
        // The sprite is optional, but once given it needs both a name and a rectangle. The
        // position may be negative; width and height must be above 0.
        if (const json* sprite = Field(a, "sprite")) {
            const std::string at = Child(pointer, "sprite");
            ExpectObject(*sprite, at);
            OnlyFields(*sprite, at, {"name", "rect"});
            attachment.sprite = Name(Required(*sprite, at, "name"), Child(at, "name"));
            const json& rect = Required(*sprite, at, "rect");
            const std::string rectAt = Child(at, "rect");
            if (!rect.is_array() || rect.size() != 4) {
                Fail(rectAt, "expected a rectangle [x, y, width, height]");
            }
            attachment.spriteRect = {Number(rect[0], Child(rectAt, 0)), Number(rect[1], Child(rectAt, 1)),
                                     Number(rect[2], Child(rectAt, 2)), Number(rect[3], Child(rectAt, 3))};
            if (attachment.spriteRect.width <= 0 || attachment.spriteRect.height <= 0) {
                Fail(rectAt, "a sprite rectangle needs a positive width and height");
            }
        }
        // Prepare comes last, when the outline and the sprite are filled in. Its failure is
        // reported against the whole vertex list, since no single point can be blamed.
        if (!attachment.Prepare()) {
            Fail(verticesAt, "the outline cannot be cut into triangles (it has no area, or its edges cross or touch)");
        }
        return attachment;
    }

    /// Checks that the keys of a list are an array of objects in increasing time; returns the last key's time.
    template <typename ReadKey>
    float ReadKeys(const json& keys, const std::string& pointer, std::initializer_list<std::string_view> fields,
                   ReadKey&& readKey) const {
        ExpectArray(keys, pointer);
        if (keys.empty()) {
            Fail(pointer, "a key list needs at least one key");
        }
        float previous = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = Child(pointer, i);
            ExpectObject(keys[i], at);
            OnlyFields(keys[i], at, fields);
            const float time = Time(keys[i], at);
            // Times must strictly increase, so 0, 0.5, 0.5 fails at the third key. The first key
            // has no predecessor and may stand at 0, or later. The comparison uses floats, so two
            // times that differ only beyond float precision count as equal.
            if (i > 0 && time <= previous) {
                Fail(Child(at, "time"), "key times out of order: " + Format(time) + " after " + Format(previous));
            }
            readKey(keys[i], at, time);
            previous = time;
        }
        return previous;
    }

    // Stream output gives the short form for messages: 0.5 prints as "0.5", where std::to_string
    // would give "0.500000".
    static std::string Format(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    void ReadAnimations(const json& animations, const std::string& pointer) {
        ForEachNamed(animations, pointer, [&](const std::string& name, const json& a, const std::string& at) {
            ExpectObject(a, at);
            OnlyFields(a, at, {"duration", "bones", "slots", "events"});
            Animation animation;
            animation.name = name;
            // Collects the latest key time over all timelines and events. With bone keys up to 1.2
            // and an event at 1.5 it ends at 1.5, which becomes the duration unless the file gives
            // one. A stated duration of 2 is then accepted and 1 is refused. An animation without
            // keys lasts 0 by default.
            float lastKey = 0;
            if (const json* bones = Field(a, "bones")) {
                lastKey = std::max(lastKey, ReadBoneTimelines(*bones, Child(at, "bones"), animation));
            }
            if (const json* slots = Field(a, "slots")) {
                lastKey = std::max(lastKey, ReadSlotTimelines(*slots, Child(at, "slots"), animation));
            }
            if (const json* events = Field(a, "events")) {
                lastKey = std::max(lastKey, ReadEventKeys(*events, Child(at, "events"), animation));
            }
            animation.duration = lastKey;
            if (const json* duration = Field(a, "duration")) {
                const std::string durationAt = Child(at, "duration");
                animation.duration = Number(*duration, durationAt);
                if (animation.duration < 0) {
                    Fail(durationAt, "duration must not be negative");
                }
                if (animation.duration < lastKey) {
                    Fail(durationAt, "duration " + Format(animation.duration) + " ends before the last key at " +
                                         Format(lastKey));
                }
            }
            // Stored only when complete, after the duration has been checked.
            data_.animations.push_back(std::move(animation));
        });
    }

    // Makes one timeline for each kind of movement a bone has and returns the latest key time, or
    // 0 when there are no bones.
    float ReadBoneTimelines(const json& bones, const std::string& pointer, Animation& animation) const {
        // Named, so the lists' arrays live as long as the loop that picks one of them.
        const std::initializer_list<std::string_view> rotateFields = {"time", "angle", "curve"};
        const std::initializer_list<std::string_view> moveFields = {"time", "x", "y", "curve"};
        float lastKey = 0;
        ForEachNamed(bones, pointer, [&](const std::string& boneName, const json& timelines, const std::string& at) {
            const int bone = data_.FindBoneIndex(boneName);
            if (bone < 0) {
                Fail(at, "unknown bone " + Quoted(boneName));
            }
            ExpectObject(timelines, at);
            OnlyFields(timelines, at, {"rotate", "translate", "scale"});
            for (const auto& [kindName, keys] : timelines.items()) {
                Animation::BoneTimeline timeline;
                timeline.bone = bone;
                // OnlyFields has let through just three names, so whatever is neither "rotate" nor
                // "translate" is "scale". A fourth kind needs its own branch here, or it would be
                // read as a scale.
                timeline.kind = kindName == "rotate"      ? Animation::BoneTimeline::Kind::Rotate
                                : kindName == "translate" ? Animation::BoneTimeline::Kind::Translate
                                                          : Animation::BoneTimeline::Kind::Scale;
                const bool rotate = timeline.kind == Animation::BoneTimeline::Kind::Rotate;
                // Stands in for a component the key omits: 1 for a scale, 0 for the others. A
                // scale key with only "x": 2 becomes (2, 1), while a translate key with the same
                // field becomes (2, 0).
                const float identity = timeline.kind == Animation::BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
                const auto fields = rotate ? rotateFields : moveFields;
                lastKey = std::max(lastKey, ReadKeys(keys, Child(at, kindName), fields,
                                                     [&](const json& k, const std::string& keyAt, float time) {
                    Animation::BoneKey key;
                    key.time = time;
                    // All three kinds share one key type. A rotation keeps its angle in x and
                    // leaves y at 0.
                    key.x = OptionalNumber(k, keyAt, rotate ? "angle" : "x", identity);
                    key.y = rotate ? 0 : OptionalNumber(k, keyAt, "y", identity);
                    key.curve = ReadCurve(k, keyAt);
                    timeline.keys.push_back(key);
                }));
                animation.bones.push_back(std::move(timeline));
            }
        });
        return lastKey;
    }

    // A slot can have an attachment timeline, a colour timeline, both or neither, and the later of
    // their last keys counts. Attachment keys take no "curve"; giving one fails as an unknown
    // field.
    float ReadSlotTimelines(const json& slots, const std::string& pointer, Animation& animation) const {
        float lastKey = 0;
        ForEachNamed(slots, pointer, [&](const std::string& slotName, const json& timelines, const std::string& at) {
            const int slot = SlotIndex(slotName, at);
            ExpectObject(timelines, at);
            OnlyFields(timelines, at, {"attachment", "color"});
            if (const json* keys = Field(timelines, "attachment")) {
                Animation::AttachmentTimeline timeline{slot, {}};
                lastKey = std::max(lastKey, ReadKeys(*keys, Child(at, "attachment"), {"time", "name"},
                                                     [&](const json& k, const std::string& keyAt, float time) {
                    const json& name = Required(k, keyAt, "name");
                    // A null name is stored as -1, for no attachment. The field itself is still
                    // required, so a forgotten name is not mistaken for a deliberate null.
                    const int key = name.is_null() ? -1 : AttachmentKey(slot, Name(name, Child(keyAt, "name")),
                                                                         Child(keyAt, "name"));
                    timeline.keys.push_back({time, key});
                }));
                animation.attachments.push_back(std::move(timeline));
            }
            if (const json* keys = Field(timelines, "color")) {
                Animation::ColorTimeline timeline{slot, {}};
                lastKey = std::max(lastKey, ReadKeys(*keys, Child(at, "color"), {"time", "color", "curve"},
                                                     [&](const json& k, const std::string& keyAt, float time) {
                    const Color color = ReadColor(Required(k, keyAt, "color"), Child(keyAt, "color"));
                    timeline.keys.push_back({time, color, ReadCurve(k, keyAt)});
                }));
                animation.colors.push_back(std::move(timeline));
            }
        });
        return lastKey;
    }

    // Differs from ReadKeys in two ways: the list may be empty, which returns 0, and events may
    // share a time, in which case they keep the order of the file. Only a step back in time fails.
    float ReadEventKeys(const json& events, const std::string& pointer, Animation& animation) const {
        ExpectArray(events, pointer);
        float previous = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string at = Child(pointer, i);
            const json& e = events[i];
            ExpectObject(e, at);
            OnlyFields(e, at, {"time", "name", "int", "float", "string"});
            const float time = Time(e, at);
            if (time < previous) {
                Fail(Child(at, "time"), "event times out of order: " + Format(time) + " after " + Format(previous));
            }
            const std::string name = Name(Required(e, at, "name"), Child(at, "name"));
            const int index = data_.FindEventIndex(name);
            if (index < 0) {
                Fail(Child(at, "name"), "unknown event " + Quoted(name));
            }
            const EventData& defaults = data_.events[static_cast<std::size_t>(index)];
            // Starts from the values declared for the event, then lets the key override them one
            // by one. The result is a full copy, so playback needs no second lookup for the
            // payload.
            Event event{index, name, time, defaults.intValue, defaults.floatValue, defaults.stringValue};
            ReadPayload(e, at, event.intValue, event.floatValue, event.stringValue);
            animation.events.push_back(std::move(event));
            previous = time;
        }
        return previous;
    }

    // A reference, so the caller's string must outlive the reader. FromJson meets this by using
    // the reader within a single expression.
    const std::string& file_;
    SkeletonData data_;
};

}  // namespace

// Binary mode hands the bytes on without newline translation. The path's text becomes the file
// name in errors and also the name of the loaded data.
SkeletonData SkeletonDataLoader::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SkeletonDataError(path.string(), "", "cannot open the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw SkeletonDataError(path.string(), "", "cannot read the file");
    }
    return FromText(text.str(), path.string());
}

// The file argument is only a label; nothing is opened here. A parse error is rethrown as
// SkeletonDataError with its message kept, so callers handle malformed text like any other fault.
// The place is empty because there is no tree to point into yet.
SkeletonData SkeletonDataLoader::FromText(std::string_view text, const std::string& file) {
    json document;
    try {
        document = engine::JsonText::Parse(text);
    } catch (const engine::JsonText::Error& e) {
        throw SkeletonDataError(file, "", "not valid JSON (" + std::string(e.what()) + ")");
    }
    return FromJson(document, file);
}

SkeletonData SkeletonDataLoader::FromJson(const nlohmann::json& document, const std::string& file) {
    // Only the library's own exceptions are translated here. A SkeletonDataError thrown by Fail is
    // not one of them and passes through with its exact place, while a translated one can name
    // only the file.
    try {
        return Reader(file).Read(document);
    } catch (const json::exception& e) {
        // A value of a kind the reader's checks let past.
        throw SkeletonDataError(file, "", std::string("cannot read a value: ") + e.what());
    }
}

}  // namespace skeleton
