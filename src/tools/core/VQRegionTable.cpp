/*
 * Reads an XML property list of provinces, cities and towns into a flat list of Region records.
 * The records are linked by child indices and backed by an id-to-index map. The XML is first read
 * into a Node tree, then walked. Each province value is an array of a city dictionary, the
 * province id, and a dictionary of ids by city name. Each city's id array holds the city id
 * followed by its towns' ids.
 */
#include "VQRegionTable.h"

#include <QFile>
#include <QXmlStreamReader>
#include <utility>

namespace {

// A property-list value as read, dictionaries in the file's order.
struct Node
{
    enum Kind { None, Dict, Array, String } kind = None;
    QList<std::pair<QString, Node>> dict;
    QList<Node> array;
    QString text;

    // Out-of-range positions and non-arrays give nullptr, so a short entry reads as missing ids.
    const Node *at(qsizetype i) const { return kind == Array && i < array.size() ? &array.at(i) : nullptr; }
    const Node *value(const QString &key) const
    {
        // A linear search; with duplicate keys the first one wins.
        for (const auto &[k, v] : dict) {
            if (k == key)
                return &v;
        }
        return nullptr;
    }
};

// Reads the value whose start element the reader is on; depth bounds nesting.
Node readValue(QXmlStreamReader &xml, int depth)
{
    Node n;
    // Nesting past 8 levels raises a reader error, and parse then returns an empty table.
    if (depth > 8) {
        xml.raiseError(QStringLiteral("too deep"));
        return n;
    }
    const QStringView tag = xml.name();
    if (tag == u"dict") {
        n.kind = Node::Dict;
        QString key;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"key") {
                key = xml.readElementText();
            } else {
                Node v = readValue(xml, depth + 1);
                n.dict.append({key, std::move(v)});
            }
        }
    } else if (tag == u"array") {
        n.kind = Node::Array;
        while (xml.readNextStartElement())
            n.array.append(readValue(xml, depth + 1));
    } else if (tag == u"string" || tag == u"integer") {
        n.kind = Node::String;
        n.text = xml.readElementText();
    } else {
        // Other elements are skipped but still yield a None node, so array positions stay aligned
        // with the id arrays.
        xml.skipCurrentElement();
    }
    return n;
}

qint64 idOf(const Node *n)
{
    if (!n || n->kind != Node::String)
        return 0;
    bool ok = false;
    const qint64 v = n->text.toLongLong(&ok);
    // Text that is not a number, zero or negative gives 0, meaning no id.
    return ok && v > 0 ? v : 0;
}

} // namespace

VQRegionTable VQRegionTable::parse(const QByteArray &plist)
{
    VQRegionTable table;
    QXmlStreamReader xml(plist);
    Node top;
    // The first element must be <plist>, and its first child is the value read.
    if (xml.readNextStartElement() && xml.name() == u"plist" && xml.readNextStartElement())
        top = readValue(xml, 0);
    if (xml.hasError() || top.kind != Node::Dict)
        return table;

    // Appends one region and returns its index. m_byId keeps the first index of a duplicate id and
    // never holds id 0.
    const auto add = [&table](qint64 id, const QString &name, qint64 parentId, int level) {
        Region r;
        r.id = id;
        r.name = name;
        r.parentId = parentId;
        r.level = level;
        table.m_regions.append(r);
        const int index = int(table.m_regions.size() - 1);
        if (id != 0 && !table.m_byId.contains(id))
            table.m_byId.insert(id, index);
        return index;
    };
    for (const auto &[provinceName, entry] : top.dict) {
        const Node *cities = entry.at(0);
        // A province whose first element is not a dictionary is left out entirely, with its id.
        if (!cities || cities->kind != Node::Dict)
            continue;
        const qint64 provinceId = idOf(entry.at(1));
        const Node *cityIds = entry.at(2);
        const int p = add(provinceId, provinceName, 0, 1);
        table.m_provinces.append(p);
        for (const auto &[cityName, towns] : cities->dict) {
            const Node *ids = cityIds && cityIds->kind == Node::Dict ? cityIds->value(cityName) : nullptr;
            const qint64 cityId = ids ? idOf(ids->at(0)) : 0;
            // parentId holds the parent's id, not its index, and may be 0; level() filters on it.
            const int c = add(cityId, cityName, provinceId, 2);
            // Children are kept as indices, not pointers, because appending to m_regions may move
            // the records.
            table.m_regions[p].children.append(c);
            if (towns.kind != Node::Array)
                continue;
            for (qsizetype i = 0; i < towns.array.size(); ++i) {
                const Node &town = towns.array.at(i);
                if (town.kind != Node::String)
                    continue;
                // Index 0 of ids is the city's own id, hence i + 1. For towns [A, B] and ids [110,
                // 111, 112], A gets 111 and B 112. A skipped non-string town still uses up its
                // position.
                const int t = add(ids ? idOf(ids->at(i + 1)) : 0, town.text, cityId, 3);
                table.m_regions[c].children.append(t);
            }
        }
    }
    return table;
}

// An unreadable file gives the same empty table as malformed content.
VQRegionTable VQRegionTable::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parse(f.readAll());
}

QList<const VQRegionTable::Region *> VQRegionTable::provinces() const
{
    QList<const Region *> out;
    for (int i : m_provinces)
        out.append(&m_regions.at(i));
    return out;
}

QList<const VQRegionTable::Region *> VQRegionTable::childrenOf(const Region &region) const
{
    QList<const Region *> out;
    for (int i : region.children)
        out.append(&m_regions.at(i));
    return out;
}

QList<const VQRegionTable::Region *> VQRegionTable::level(int levelFlag, qint64 parentId) const
{
    QList<const Region *> out;
    for (const Region &r : m_regions) {
        // A negative parentId matches any parent: level(1, -1) lists every province.
        if (r.level == levelFlag && (parentId < 0 || r.parentId == parentId))
            out.append(&r);
    }
    return out;
}

const VQRegionTable::Region *VQRegionTable::find(qint64 id) const
{
    const auto it = m_byId.constFind(id);
    // The pointers returned point into the table's own list, so they are valid only while the
    // table lives.
    return it == m_byId.cend() ? nullptr : &m_regions.at(*it);
}
