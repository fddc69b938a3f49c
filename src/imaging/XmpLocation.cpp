#include "imaging/XmpLocation.h"

#include <vector>

namespace {

constexpr std::string_view kExifNamespace = "http://ns.adobe.com/exif/1.0/";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameChar(char c)
{
    return !isSpace(c) && c != '=' && c != '>' && c != '/' && c != '<' && c != '"' && c != '\'';
}

struct Attribute {
    std::string_view name;
    std::string_view value;
    size_t begin = 0; // where the white space before it starts
    size_t end = 0;   // past its closing quote
};

struct StartTag {
    std::string_view name;
    std::vector<Attribute> attributes;
    bool empty = false; // ends in "/>"
    size_t end = 0;     // past its ">"
};

// The start tag whose name begins at `at`, just past its "<".
std::optional<StartTag> readStartTag(std::string_view xml, size_t at)
{
    StartTag tag;
    size_t i = at;
    while (i < xml.size() && isNameChar(xml[i]))
        ++i;
    tag.name = xml.substr(at, i - at);
    if (tag.name.empty())
        return std::nullopt;
    const auto skipSpace = [&] {
        while (i < xml.size() && isSpace(xml[i]))
            ++i;
    };
    for (;;) {
        const size_t begin = i;
        skipSpace();
        if (i >= xml.size())
            return std::nullopt;
        if (xml[i] == '>' || xml.substr(i, 2) == "/>") {
            tag.empty = xml[i] == '/';
            tag.end = i + (tag.empty ? 2 : 1);
            return tag;
        }
        // Attributes stand apart by white space.
        if (i == begin)
            return std::nullopt;
        const size_t nameAt = i;
        while (i < xml.size() && isNameChar(xml[i]))
            ++i;
        Attribute attribute;
        attribute.name = xml.substr(nameAt, i - nameAt);
        skipSpace();
        if (attribute.name.empty() || i >= xml.size() || xml[i] != '=')
            return std::nullopt;
        ++i;
        skipSpace();
        if (i >= xml.size() || (xml[i] != '"' && xml[i] != '\''))
            return std::nullopt;
        const size_t close = xml.find(xml[i], i + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        attribute.value = xml.substr(i + 1, close - i - 1);
        i = close + 1;
        attribute.begin = begin;
        attribute.end = i;
        tag.attributes.push_back(attribute);
    }
}

// An open element and the namespace prefixes its start tag binds.
struct Element {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> bindings; // prefix ("" by default), name
};

std::string_view namespaceOf(const std::vector<Element> &open, std::string_view prefix)
{
    for (auto element = open.rbegin(); element != open.rend(); ++element) {
        for (const auto &[bound, name] : element->bindings) {
            if (bound == prefix)
                return name;
        }
    }
    return {};
}

// Whether a qualified name is a location property where `open` ends. An
// attribute without a prefix is in no namespace, whatever the default.
bool isLocation(std::string_view name, bool attribute, const std::vector<Element> &open)
{
    const size_t colon = name.find(':');
    if (attribute && colon == std::string_view::npos)
        return false;
    const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    return local.starts_with("GPS") && namespaceOf(open, prefix) == kExifNamespace;
}

Element elementOf(const StartTag &tag)
{
    Element element{tag.name, {}};
    for (const Attribute &attribute : tag.attributes) {
        if (attribute.name == "xmlns")
            element.bindings.emplace_back(std::string_view(), attribute.value);
        else if (attribute.name.starts_with("xmlns:"))
            element.bindings.emplace_back(attribute.name.substr(6), attribute.value);
    }
    return element;
}

// What ends the markup that `rest` begins with when it is a comment, a
// CDATA section or a processing instruction; empty for anything else.
std::string_view closingOf(std::string_view rest)
{
    if (rest.starts_with("<!--"))
        return "-->";
    if (rest.starts_with("<![CDATA["))
        return "]]>";
    if (rest.starts_with("<?"))
        return "?>";
    return {};
}

// Copies a packet but for its location properties, one piece of markup at
// a time; each step returns where the next begins, nothing when the packet
// cannot be followed.
class LocationFilter {
public:
    explicit LocationFilter(std::string_view xml) : xml_(xml) {}

    std::optional<std::string> run()
    {
        size_t at = 0;
        while (at < xml_.size()) {
            const size_t markup = xml_.find('<', at);
            if (markup == std::string_view::npos) {
                keep(at, xml_.size());
                break;
            }
            keep(at, markup);
            const std::optional<size_t> next = step(markup);
            if (!next)
                return std::nullopt;
            at = *next;
        }
        if (!open_.empty())
            return std::nullopt;
        return std::move(kept_);
    }

private:
    std::optional<size_t> step(size_t markup)
    {
        const std::string_view rest = xml_.substr(markup);
        if (const std::string_view closing = closingOf(rest); !closing.empty()) {
            const size_t found = xml_.find(closing, markup + 2);
            if (found == std::string_view::npos)
                return std::nullopt;
            keep(markup, found + closing.size());
            return found + closing.size();
        }
        // A document type has no place in a packet.
        if (rest.starts_with("<!"))
            return std::nullopt;
        return rest.starts_with("</") ? endTag(markup) : startTag(markup);
    }

    std::optional<size_t> endTag(size_t markup)
    {
        const size_t end = xml_.find('>', markup);
        if (end == std::string_view::npos || open_.empty())
            return std::nullopt;
        std::string_view name = xml_.substr(markup + 2, end - markup - 2);
        while (!name.empty() && isSpace(name.back()))
            name.remove_suffix(1);
        if (name != open_.back().name)
            return std::nullopt;
        keep(markup, end + 1);
        close();
        return end + 1;
    }

    std::optional<size_t> startTag(size_t markup)
    {
        const std::optional<StartTag> tag = readStartTag(xml_, markup + 1);
        if (!tag)
            return std::nullopt;
        open_.push_back(elementOf(*tag));
        if (!dropped_ && isLocation(tag->name, false, open_))
            dropped_ = open_.size() - 1;
        size_t from = markup;
        for (const Attribute &attribute : tag->attributes) {
            if (isLocation(attribute.name, true, open_)) {
                keep(from, attribute.begin);
                from = attribute.end;
            }
        }
        keep(from, tag->end);
        if (tag->empty)
            close();
        return tag->end;
    }

    void close()
    {
        open_.pop_back();
        if (dropped_ == open_.size())
            dropped_.reset();
    }

    void keep(size_t from, size_t to)
    {
        if (!dropped_)
            kept_.append(xml_.substr(from, to - from));
    }

    std::string_view xml_;
    std::string kept_;
    std::vector<Element> open_;
    // While an element is left out, so is all it holds: its depth in open_.
    std::optional<size_t> dropped_;
};

} // namespace

std::optional<std::string> xmpWithoutLocation(std::string_view xml)
{
    // UTF-16 and UTF-32 packets hide their names from a reading by bytes.
    if (xml.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (xml.find("GPS") == std::string_view::npos)
        return std::string(xml);
    return LocationFilter(xml).run();
}
