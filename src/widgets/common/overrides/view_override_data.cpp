/*
 * Turns a layout into a byte record and back, and puts it on the rectangle of a node. Write and
 * Read mirror each other: both go through the version, the path and the 13 floats in one order, so
 * a change to either needs the same change in the other. A record that was read finds its node
 * with FindTarget, and Apply takes that node. The record holds no total length, so the reading
 * helpers check what is left before they copy.
 */
#include "widgets/common/overrides/view_override_data.h"

#include <bit>
#include <cstring>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace Program::View::Common {

namespace {

static_assert(std::endian::native == std::endian::little, "the records are written as the memory holds them");

template <class T>
void Put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T>
T Take(std::string_view& in) {
    // Checked before the copy, so a failed take leaves the view unmoved. The copy goes through
    // memcpy because the front of the view need not be aligned for T.
    if (in.size() < sizeof(T)) throw FormatException("VIEW_OVERRIDE:READ:CUT_SHORT");
    T value;
    std::memcpy(&value, in.data(), sizeof(T));
    in.remove_prefix(sizeof(T));
    return value;
}

void PutString(std::string& out, const std::string& text) {
    // The lowest 7 bits go first and a set high bit says that more follow: 300 becomes 0xAC 0x02.
    // An empty text still writes one zero byte.
    for (uint32_t count = static_cast<uint32_t>(text.size());; count >>= 7) {
        const uint8_t group = count & 0x7F;
        if (count < 0x80) {
            out += static_cast<char>(group);
            break;
        }
        out += static_cast<char>(group | 0x80);
    }
    out += text;
}

std::string TakeString(std::string_view& in) {
    uint32_t count = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups cover a 32-bit count, so a sixth byte is refused before its shift would
        // reach 35.
        if (shift > 28) throw FormatException("VIEW_OVERRIDE:READ:BAD_LENGTH");
        const auto byte = Take<uint8_t>(in);
        count |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) break;
    }
    // Without this check substr would quietly return a shorter text.
    if (in.size() < count) throw FormatException("VIEW_OVERRIDE:READ:CUT_SHORT");
    std::string text(in.substr(0, count));
    in.remove_prefix(count);
    return text;
}

}

void ViewOverrideData::Write(std::string& writer) const {
    Put(writer, Version);
    PutString(writer, path);
    for (const float value : {anchoredPositionX, anchoredPositionY, anchorMinX, anchorMinY, anchorMaxX, anchorMaxY,
                              pivotX, pivotY, sizeDeltaX, sizeDeltaY, scaleX, scaleY, rotation})
        Put(writer, value);
}

void ViewOverrideData::Read(std::string_view& reader) {
    // All reading is done on a copy. The fields and `reader` change only after the last float was
    // taken, so a throw leaves both as they were.
    std::string_view in = reader;
    Take<int16_t>(in); // Every version so far has this layout.
    std::string readPath = TakeString(in);
    float values[13];
    for (float& value : values) value = Take<float>(in);
    path = std::move(readPath);
    float* fields[] = {&anchoredPositionX, &anchoredPositionY, &anchorMinX, &anchorMinY, &anchorMaxX,
                       &anchorMaxY,        &pivotX,            &pivotY,     &sizeDeltaX, &sizeDeltaY,
                       &scaleX,            &scaleY,            &rotation};
    for (int i = 0; i < 13; ++i) *fields[i] = values[i];
    reader = in;
}

bool ViewOverrideData::Apply(const Handle<Node>& go) const {
    const Handle<RectTransform> rect = go ? go->GetTransform() : nullptr;
    if (!rect) return false;
    rect->SetAnchoredPosition({anchoredPositionX, anchoredPositionY});
    rect->SetAnchorMin({anchorMinX, anchorMinY});
    rect->SetAnchorMax({anchorMaxX, anchorMaxY});
    rect->SetPivot({pivotX, pivotY});
    rect->SetSizeDelta({sizeDeltaX, sizeDeltaY});
    // The record is flat: depth scale here, and the x and y angles below, keep what the node has.
    rect->SetLocalScale({scaleX, scaleY, rect->LocalScale().z});
    Vector3 angles = rect->LocalEulerAngles();
    angles.z = rotation;
    rect->SetLocalEulerAngles(angles);
    return true;
}

Handle<Node> ViewOverrideData::FindTarget() const {
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view rootName = std::string_view(path).substr(0, slash);
    for (const Handle<Node>& root : Engine::Scenes::Roots()) {
        if (!root->IsActiveInHierarchy()) continue;
        Handle<Node> found;
        if (slash == std::string::npos) {
            found = root->Name() == rootName ? root : root->FindDescendant(rootName);
        } else if (root->Name() == rootName) {
            // For "Canvas/Panel/Icon" the root must be named "Canvas" and is asked for
            // "Panel/Icon". A miss or an inactive node goes on to the next root, as several roots
            // may share a name.
            found = root->Find(std::string_view(path).substr(slash + 1));
        }
        if (found && found->IsActiveInHierarchy()) return found;
    }
    return nullptr;
}

}
