#include "VXCatalogueLoader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace velantro {

namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the parser only, caught by parseCatalogue.
struct LoadError {
    QString message;
};

// An empty `member` puts the blame on the object at `path` itself. Path "Modules[0]" with member
// "name" gives "Modules[0].name: missing"; with both empty the text starts with "file".
[[noreturn]] void fail(const QString& path, const char* member, const char* problem)
{
    QString where = path;
    if (*member)
        where += (where.isEmpty() ? QString() : QStringLiteral(".")) + QString::fromUtf8(member);
    throw LoadError{QStringLiteral("%1: %2").arg(where.isEmpty() ? QStringLiteral("file") : where,
                                                 QString::fromUtf8(problem))};
}

bool isDigits(std::string_view s)
{
    // Refusing empty text here is what turns away "", "+", ".5" and "5." in the readers below.
    if (s.empty())
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// [+-]digits[.digits]
std::optional<double> readDecimal(std::string_view s)
{
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
        body.remove_prefix(1);
    const auto dot = body.find('.');
    // Without a dot, npos as the length takes the whole body as the integer part. "-12.50" splits
    // into "12" and "50"; "1e3" and "1.2.3" fail on the character that is no digit.
    if (!isDigits(body.substr(0, dot)) ||
        (dot != std::string_view::npos && !isDigits(body.substr(dot + 1))))
        return std::nullopt;
    // from_chars takes a leading minus but no plus. The digit check above has already refused
    // "+-5", so dropping the plus cannot let a second sign through.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    const auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// [+-]digits, within 64 bits.
std::optional<qint64> readIntegerText(std::string_view s)
{
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
        body.remove_prefix(1);
    if (!isDigits(body))
        return std::nullopt;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    qint64 value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Digits alone do not guarantee a fit: "9223372036854775808" is one above the largest qint64
    // and comes back as an error code.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::optional<qint64> jsonInteger(const Json& v)
{
    // The unsigned test has to come first, because is_number_integer is true for unsigned values
    // too and a value above the qint64 maximum would then be converted without the range check. A
    // real such as 3.0 passes neither test.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(u);
    }
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    return std::nullopt;
}

// The reference points into the parsed tree, so it holds only while parseCatalogue keeps its root.
const Json& required(const Json& object, const QString& path, const char* member)
{
    auto it = object.find(member);
    if (it == object.end())
        fail(path, member, "missing");
    return *it;
}

QString text(const Json& object, const QString& path, const char* member)
{
    const Json& v = required(object, path, member);
    if (!v.is_string())
        fail(path, member, "not a text");
    return QString::fromStdString(v.get<std::string>());
}

// A bare JSON number is refused: "0.5" in quotes reads, 0.5 without them fails.
double decimal(const Json& v, const QString& path, const char* member)
{
    if (!v.is_string())
        fail(path, member, "not a decimal text");
    auto value = readDecimal(v.get_ref<const std::string&>());
    if (!value)
        fail(path, member, "does not read as a number");
    return *value;
}

double decimal(const Json& object, const QString& path, const char* member,
               std::optional<double> absent)
{
    auto it = object.find(member);
    if (it == object.end()) {
        // `absent` stands in for a missing member only. A member that is present but null or
        // unreadable still fails in the overload above.
        if (absent)
            return *absent;
        fail(path, member, "missing");
    }
    return decimal(*it, path, member);
}

qint64 integer(const Json& object, const QString& path, const char* member)
{
    auto v = jsonInteger(required(object, path, member));
    if (!v)
        fail(path, member, "not a JSON integer");
    return *v;
}

QString at(const QString& path, const char* member, std::size_t i)
{
    // Path "Modules[0]", member "alg" and i 2 give "Modules[0].alg[2]"; an empty path gets no
    // leading dot.
    return QStringLiteral("%1%2%3[%4]")
        .arg(path, path.isEmpty() ? QString() : QStringLiteral("."), QString::fromUtf8(member))
        .arg(i);
}

KnobWidgetType widgetType(qint64 number, const QString& path)
{
    const auto kind = KnobWidgetType(number);
    switch (kind) {
    case KnobWidgetType::slider:
    case KnobWidgetType::switchButton:
    case KnobWidgetType::dropDown:
        return kind;
    case KnobWidgetType::unset:
        break;
    }
    fail(path, "widgetType", "not a knob kind (0 slider, 1 switch, 2 drop-down)");
}

VXKnobModelPtr readKnob(const Json& p, const QString& path, const VXModuleCategory& category,
                        qint64 categoryPosition, qint64 position)
{
    if (!p.is_object())
        fail(path, "", "not an object");
    auto knob = std::make_shared<VXKnobModel>();
    knob->name = text(p, path, "name");
    knob->categoryName = category.name;
    const double defaultValue = decimal(p, path, "defaultValue", std::nullopt);
    const double min = decimal(p, path, "min", std::nullopt);
    const double max = decimal(p, path, "max", std::nullopt);
    knob->codeing = text(p, path, "codeing");
    knob->value = defaultValue;
    knob->categoryIndex = categoryPosition;
    // Checked, not stored.
    if (auto it = p.find("knobID"); it != p.end()) {
        if (!it->is_string() || !readIntegerText(it->get_ref<const std::string&>()))
            fail(path, "knobID", "not an integer text");
    }
    const double id = decimal(p, path, "ID", std::nullopt);
    // Truncated toward zero; a value beyond 64 bits has no integer.
    if (!(std::fabs(id) < 9.2e18))
        fail(path, "ID", "out of range");
    knob->ID = static_cast<qint64>(id);
    knob->position = position;
    const double step = decimal(p, path, "step", 1.0);
    if (!(step > 0))
        fail(path, "step", "not above 0");
    knob->step = step;
    knob->defaultStep = step;
    knob->min = min;
    knob->max = max;
    knob->widgetType = widgetType(integer(p, path, "widgetType"), path);
    knob->defaultCodeing = knob->codeing;
    knob->defaultValue = defaultValue;
    knob->defaultMin = min;
    knob->defaultMax = max;
    if (auto it = p.find("Sync"); it != p.end() && !it->is_null()) {
        auto sync = jsonInteger(*it);
        if (!sync)
            fail(path, "Sync", "not a JSON integer");
        knob->sync = *sync;
    }
    return knob;
}

VXAlgorithmModelPtr readModel(const Json& m, const QString& path, const VXModuleCategory& category,
                              qint64 categoryPosition)
{
    if (!m.is_object())
        fail(path, "", "not an object");
    auto model = std::make_shared<VXAlgorithmModel>();
    model->name = text(m, path, "name");
    model->fxid = integer(m, path, "fxid");
    // Groups are compared by exact equality, so a stray blank would otherwise split one group in
    // two.
    model->type = text(m, path, "type").trimmed();
    model->descriptionEN = text(m, path, "descriptionEN");
    model->descriptionCN = text(m, path, "descriptionCN");
    model->paraCN = text(m, path, "paraCN");
    model->paraEN = text(m, path, "paraEN");
    // Unlike "alg", a "widget" that is missing or not a list is accepted and gives a model without
    // knobs.
    if (auto it = m.find("widget"); it != m.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i)
            model->knobList.append(readKnob((*it)[i], at(path, "widget", i), category,
                                            categoryPosition, static_cast<qint64>(i)));
    }
    pairTempoSync(*model);
    return model;
}

VXModuleCategoryPtr readCategory(const Json& c, const QString& path, qint64 position)
{
    if (!c.is_object())
        fail(path, "", "not an object");
    auto category = std::make_shared<VXModuleCategory>();
    category->name = text(c, path, "name");
    const Json& index = required(c, path, "index");
    // The id may be written as "6" or as 6.
    std::optional<qint64> id = index.is_string()
                                   ? readIntegerText(index.get_ref<const std::string&>())
                                   : jsonInteger(index);
    if (!id)
        fail(path, "index", "not an integer");
    category->index = *id;
    const Json& alg = required(c, path, "alg");
    if (!alg.is_array())
        fail(path, "alg", "not a list");
    // The name has to be read before this loop, because each knob copies it from the category.
    for (std::size_t i = 0; i < alg.size(); ++i)
        category->algList.append(readModel(alg[i], at(path, "alg", i), *category, position));
    return category;
}

} // namespace

// Example: a knob at position 2 has sync 7 and the switch at position 3 has ID 7. Afterwards the
// switch's sync is 2, the knob's is -1 and both are marked paired.
void pairTempoSync(VXAlgorithmModel& model)
{
    for (const auto& a : model.knobList) {
        if (a->sync < 0)
            continue;
        for (const auto& b : model.knobList) {
            // Ends the search once `a` has its partner. It also protects a switch paired earlier
            // in the outer loop: its sync now holds a position, which must not be matched against
            // IDs.
            if (a->paired)
                break;
            if (!b->paired && a->sync == b->ID) {
                b->sync = a->position;
                a->sync = -1;
                a->paired = true;
                b->paired = true;
            }
        }
    }
    // A knob left naming a switch would otherwise pass for a switch itself.
    for (const auto& k : model.knobList) {
        if (!k->paired)
            k->sync = -1;
    }
}

CatalogueParse parseCatalogue(const QByteArray& bytes)
{
    CatalogueParse result;
    // The last two arguments mean no parser callback and no exceptions, so broken text gives a
    // discarded value to test instead of a throw.
    const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded()) {
        result.error = QStringLiteral("not JSON");
        return result;
    }
    try {
        if (!root.is_object())
            fail(QString(), "", "not an object");
        const Json& modules = required(root, QString(), "Modules");
        if (!modules.is_array())
            fail(QString(), "Modules", "not a list");
        // An empty "Modules" list is accepted: no categories and no error.
        for (std::size_t i = 0; i < modules.size(); ++i)
            result.categories.append(
                readCategory(modules[i], at(QString(), "Modules", i), static_cast<qint64>(i)));
    } catch (const LoadError& e) {
        // Drops the categories read before the failing one, so a caller gets the whole catalogue
        // or nothing.
        result.categories.clear();
        result.error = e.message;
    }
    return result;
}

} // namespace velantro
