#include "runtime/object.h"

#include <array>
#include <new>
#include <string_view>
#include <vector>

#include "runtime/type_name.h"

namespace {

std::atomic<int64_t> liveObjects = 0;

thread_local int frameDepth = 0;
/// Each entry holds one count, so an object that gains an owner again before the frame ends simply lives on.
thread_local std::vector<const Object*> unowned;
/// Where they are noted when memory for `unowned` runs out.
thread_local std::array<const Object*, 256> unownedSpare{};
thread_local size_t unownedSpareCount = 0;

void Free(const Object* object) {
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
    delete object;
}

}

namespace RuntimeDetail {

void ThrowEmpty(const char* what) {
    std::string_view signature = what;
    size_t start = signature.rfind("[T = ");
    std::string_view type = start == std::string_view::npos ? signature : signature.substr(start + 5);
    if (type.ends_with(']')) type.remove_suffix(1);
    throw NullReferenceException("The " + std::string(type) + " is missing or destroyed.");
}

void ThrowBadCast(const std::type_info& from, const std::type_info& to) {
    throw InvalidCastException("A " + FullTypeName(from) + " is not a " + FullTypeName(to) + ".");
}

}

Object::~Object() {
    if (!anchor) return;
    anchor->object = nullptr;
    anchor->Release();
}

std::string Object::ToString() const { return FullTypeName(typeid(*this)); }

int64_t Object::LiveCount() { return liveObjects.load(std::memory_order_relaxed); }

void Object::OnUnowned() const {
    // This count is never given back while freeing, so a Ref made inside a destructor cannot free the object again.
    Retain();
    if (frameDepth == 0) return Free(this);
    try {
        unowned.push_back(this);
    } catch (const std::bad_alloc&) {
        // Reached from a Ref's destructor, which must not throw, and freed now it could vanish from under a method of
        // its own that is still running. Past the spare places it is kept for good: a leak that only a machine out of
        // memory sees, rather than the end of the program.
        if (unownedSpareCount < unownedSpare.size()) unownedSpare[unownedSpareCount++] = this;
    }
}

void Object::HandOverToRefs() {
    liveObjects.fetch_add(1, std::memory_order_relaxed);
    Release();
}

RuntimeDetail::Anchor* Object::RetainAnchor() {
    if (!anchor) anchor = new RuntimeDetail::Anchor{.object = this};
    ++anchor->users;
    return anchor;
}

FrameScope::FrameScope() { ++frameDepth; }

FrameScope::~FrameScope() {
    // Freeing one object may add others, so a long chain is freed in this loop and not by recursion.
    while (frameDepth == 1 && (!unowned.empty() || unownedSpareCount > 0)) {
        const Object* object = nullptr;
        if (unowned.empty()) {
            object = unownedSpare[--unownedSpareCount];
        } else {
            object = unowned.back();
            unowned.pop_back();
        }
        if (object->owners.load(std::memory_order_acquire) == 1) {
            Free(object);
        } else {
            object->Release();
        }
    }
    --frameDepth;
}
