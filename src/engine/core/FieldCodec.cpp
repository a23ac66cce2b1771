/*
 * Reads JSON values into typed fields for the codec templates, and reports bad input by throwing a
 * LoadError that says where it was found. The number readers check kind and range first, so a
 * template can narrow the result with a plain cast. References take two passes: reading one checks
 * only its form and queues a closure in ctx.fixups, which looks the object up when it runs. Until
 * then the context must stay alive and the field being filled must keep its address.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace engine {

// ---------------------------------------------------------------- read context

void ReadContext::Fail(const std::string& what) const {
    // Empty parts are left out; a full message reads "a.json: object 'Door', field 'size[2]': out
    // of range".
    std::string msg = file;
    if (!objectPath.empty()) msg += ": object '" + objectPath + "'";
    if (!field.empty()) msg += ", field '" + field + "'";
    throw LoadError(msg + ": " + what);
}

SceneObject* ReadContext::ResolveObject(const nlohmann::json& j) const {
    if (!j.is_string()) Fail("expected a reference like \"@Object/Child\" or null");
    const std::string s = j.get<std::string>();
    if (s.empty() || s[0] != '@') Fail("a reference must start with '@' (got '" + s + "')");
    // An unset resolver ends in the same failure as an unknown path, so callers never get null
    // back.
    SceneObject* o = resolve ? resolve(s.substr(1)) : nullptr;
    if (o == nullptr) Fail("no object '" + s.substr(1) + "'");
    return o;
}

// ---------------------------------------------------------------- plain values

namespace field_json {

// A value past what the field can hold would wrap round or be undefined once converted.
double Number(const nlohmann::json& j, ReadContext& ctx, double largest) {
    if (!j.is_number()) ctx.Fail("expected a number");
    const double d = j.get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(d >= -largest && d <= largest)) ctx.Fail("out of range");
    return d;
}

long long Integer(const nlohmann::json& j, ReadContext& ctx, long long lowest, long long highest) {
    if (!j.is_number()) ctx.Fail("expected a number");
    if (j.is_number_unsigned()) {
        // Compared as unsigned, since a value above the long long maximum would turn negative in
        // the signed branch below.
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(highest)) ctx.Fail("out of range");
        return j.get<long long>();
    }
    if (j.is_number_integer()) {
        const long long v = j.get<long long>();
        if (v < lowest || v > highest) ctx.Fail("out of range");
        return v;
    }
    // Whole numbers cut from a fraction: in range when the cut value is.
    const double d = j.get<double>();
    // With limits -128 and 127, 127.9 passes and is cut to 127, while 128.0 fails. For 64 bits the
    // upper bound rounds to 2^63 as a double, and the strict comparison keeps the cast defined.
    if (!(d > static_cast<double>(lowest) - 1.0 && d < static_cast<double>(highest) + 1.0)) ctx.Fail("out of range");
    return static_cast<long long>(d);
}

unsigned long long Unsigned(const nlohmann::json& j, ReadContext& ctx, unsigned long long highest) {
    if (!j.is_number()) ctx.Fail("expected a number");
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > highest) ctx.Fail("out of range");
        return j.get<unsigned long long>();
    }
    if (j.is_number_integer()) {
        // A mask may be written -1 for all bits: a negative whole number reads as its
        // two's complement in the field's width, when that width can hold it.
        const long long v = j.get<long long>();
        // For highest 255 this gives -128, so -1 reads as 255, -128 as 128, and -129 is refused.
        // Halving first avoids overflow at the full 64-bit width.
        const long long lowest = -static_cast<long long>(highest >> 1) - 1;
        if (v < lowest || (v > 0 && static_cast<unsigned long long>(v) > highest)) ctx.Fail("out of range");
        return static_cast<unsigned long long>(v) & highest;
    }
    const double d = j.get<double>();
    // Fractions get no two's complement reading: -0.5 is cut to 0, but -1.0 is refused.
    if (!(d > -1.0 && d < static_cast<double>(highest) + 1.0)) ctx.Fail("out of range");
    return static_cast<unsigned long long>(d);
}

bool Bool(const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<long long>() != 0;
    ctx.Fail("expected true or false");
}

void Text(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
    if (j.is_null()) out.clear();
    else if (j.is_string()) out = j.get<std::string>();
    else ctx.Fail("expected a text");
}

void Numbers(const nlohmann::json& j, double* out, std::size_t count, ReadContext& ctx, double largest) {
    if (!j.is_array() || j.size() != count) ctx.Fail("expected an array of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) ctx.Fail("expected numbers");
        out[i] = j[i].get<double>();
        if (!(out[i] >= -largest && out[i] <= largest)) ctx.Fail("out of range");
    }
}

namespace {
// 10000 as "10000", not "1e+04"; a fraction as it is.
std::string Shown(double v) {
    // The size limit keeps the cast within long long; infinities and NaN go to the stream instead.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

void CheckRange(double value, const FieldRange& range, ReadContext& ctx) {
    // Above(0, 1000) given 0 fails with "0 is not greater than 0 and at most 1000"; Within(0, 1)
    // given 2 fails with "2 is not from 0 to 1".
    const bool aboveLow = range.aboveLow ? value > range.low : value >= range.low;
    if (aboveLow && value <= range.high) return;
    std::string allowed;
    if (range.aboveLow) allowed = "greater than " + Shown(range.low);
    else allowed = std::isinf(range.high) ? "at least " + Shown(range.low) : "from " + Shown(range.low);
    if (!std::isinf(range.high)) allowed += (range.aboveLow ? " and at most " : " to ") + Shown(range.high);
    ctx.Fail("out of range: " + Shown(value) + " is not " + allowed);
}

std::size_t ArraySize(const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_null()) return 0;
    if (!j.is_array()) ctx.Fail("expected an array");
    return j.size();
}

const nlohmann::json& Element(const nlohmann::json& j, std::size_t index) { return j[index]; }

void Members(const nlohmann::json& j, ReadContext& ctx, const MemberFn& each) {
    if (!j.is_object()) ctx.Fail("expected an object");
    // The key is wrapped as JSON so that a map can read it through its key type's own codec, for
    // example an enumeration key by name. The wrapped key lives only for the call.
    for (auto it = j.begin(); it != j.end(); ++it) each(it.key(), nlohmann::json(it.key()), it.value());
}

long long Enum(const nlohmann::json& j, ReadContext& ctx, const std::vector<EnumName>& names, bool byName) {
    // A whole number is taken as it stands, without a look at the names.
    if (j.is_number_integer()) return j.get<long long>();
    if (byName && j.is_string()) {
        const std::string s = j.get<std::string>();
        for (const EnumName& n : names) {
            if (s == n.name) return n.value;
        }
        ctx.Fail("unknown value '" + s + "'");
    }
    ctx.Fail("expected an enumeration value");
}

}  // namespace field_json

// ---------------------------------------------------------------- references

namespace {
// A later check with the context of where the reference was written.
void Defer(ReadContext& ctx, std::function<void(const ReadContext&)> fix) {
    // The place is copied because ctx moves on to other fields before the closure runs.
    ReadContext where;
    where.file = ctx.file;
    where.objectPath = ctx.objectPath;
    where.field = ctx.field;
    // The resolver is fetched through this pointer only when the closure runs, so it may be set
    // after the fields are read.
    ReadContext* live = &ctx;
    ctx.fixups.push_back([where, live, fix]() mutable {
        where.resolve = live->resolve;
        fix(where);
    });
}
}  // namespace

void ReadObjectRef(const nlohmann::json& j, Ref<SceneObject>& out, ReadContext& ctx) {
    out.Reset();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a reference like \"@Object/Child\" or null");
    // The closure writes through this address, so a list must have its final size before its
    // elements are read. The JSON value is captured by copy and need not outlive the read.
    Ref<SceneObject>* target = &out;
    Defer(ctx, [target, j](const ReadContext& where) { target->Reset(where.ResolveObject(j)); });
}

void ReadTransformRef(const nlohmann::json& j, Ref<Transform>& out, ReadContext& ctx) {
    out.Reset();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a reference like \"@Object/Child\" or null");
    Ref<Transform>* target = &out;
    // ResolveObject throws when nothing is found, so its result can be dereferenced directly.
    Defer(ctx, [target, j](const ReadContext& where) { target->Reset(&where.ResolveObject(j)->GetTransform()); });
}

void ReadComponentRef(const nlohmann::json& j, ReadContext& ctx, std::function<bool(SceneObject&)> assign) {
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a reference like \"@Object/Child\" or null");
    Defer(ctx, [assign, j](const ReadContext& where) {
        SceneObject* o = where.ResolveObject(j);
        // The closure from the caller both sets the reference and tells whether the component was
        // there; a false result is reported at the field where the reference was written.
        if (!assign(*o)) where.Fail("object '" + o->name + "' has no component of the field's class");
    });
}

// ---------------------------------------------------------------- kinds of their own

void FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, ReadContext& ctx) {
    // The vector codec demands exactly three numbers, so null is an error here and does not mean
    // "no rotation".
    glm::vec3 e;
    FieldCodec<glm::vec3>::Read(j, e, ctx);
    out = QuatFromEuler(e);
}

void FieldCodec<Sprite>::Read(const nlohmann::json& j, Sprite& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = Sprite();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an image path or null");
    const std::string path = j.get<std::string>();
    // Checked before loading so that a missing file and an unreadable image give different
    // messages.
    if (!Resources::Exists(Sprite::FileOf(path))) ctx.Fail("no image '" + Sprite::FileOf(path) + "'");
    out = Sprite::Load(path);
    if (!out) ctx.Fail("image '" + path + "' cannot be read");
}

}  // namespace engine
