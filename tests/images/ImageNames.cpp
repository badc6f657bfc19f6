/*
 * Scans C++ source text for the picture names the code asks for. scanImageNames blanks the
 * comments, then collects each string literal and any ":/images/" path inside one. It then finds
 * calls to imageNamed, hasImageNamed and ImageLoader's setImage, splits their arguments, and files
 * the chosen argument as a literal name, as the two literals of a ternary, or as a computed
 * expression kept with its file and line. scanImageNamesIn runs this over each readable .cpp and
 * .h file under a folder and merges the three results.
 */
#include "ImageNames.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The text with comments blanked out (line breaks kept), string and character literals kept.
QString withoutComments(const QString &text)
{
    // The text is edited in place on a copy, so offsets and line breaks match the source and
    // lineAt later gives the source's line numbers.
    QString out = text;
    // A small state machine: plain code, a line comment, a block comment, or a string or character
    // literal.
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/')
                state = Line;
            else if (c == u'/' && next == u'*')
                state = Block;
            else if (c == u'"')
                state = String;
            else if (c == u'\'')
                state = Char;
            if (state == Line || state == Block)
                out[i] = u' ';
            break;
        case Line:
            // The newline that ends a line comment is kept so that line counting stays right.
            if (c == u'\n')
                state = Code;
            else
                out[i] = u' ';
            break;
        case Block:
            if (c == u'*' && next == u'/') {
                out[i] = out[i + 1] = u' ';
                ++i;
                state = Code;
            } else if (c != u'\n') {
                out[i] = u' ';
            }
            break;
        case String:
        case Char:
            // A backslash skips the next character so an escaped quote does not end the literal; a
            // newline also ends it, so one stray quote cannot stop comment blanking for the rest
            // of the file.
            if (c == u'\\')
                ++i;
            else if ((state == String && c == u'"') || (state == Char && c == u'\'') || c == u'\n')
                state = Code;
            break;
        }
    }
    return out;
}

// The arguments of the call whose "(" is at open, split at top-level commas.
QStringList arguments(const QString &text, qsizetype open)
{
    // Brackets of any kind raise the depth and string literals are copied whole, so only commas at
    // depth 0 split. Example: after the "(" of f(a, g(b, c), "x,y") the result is ["a", "g(b, c)",
    // "\"x,y\""]. An empty call f() gives one empty argument.
    QStringList args;
    QString current;
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            current += c;
            // An escaped character is copied with its backslash so an escaped quote does not close
            // the string.
            if (c == u'\\' && i + 1 < text.size())
                current += text[++i];
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            // A closer at depth 0 is the call's own ")", which ends the last argument and the
            // scan.
            if (depth == 0) {
                args.append(current.trimmed());
                return args;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            args.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    // Text that ends before the call closes gives an empty list, which the caller treats as no
    // call.
    return {};
}

// The literal text of an argument such as QStringLiteral("name"), or a null string.
QString literalOf(QString argument)
{
    // Each pass strips one wrapper; the greedy (.*) anchored by $ takes the last ")" as the
    // wrapper's. QString(QLatin1String("a")) unwraps in two passes to "a". QStringLiteral("a") + x
    // matches the wrapper but leaves text that is not a literal, so the result is null and the
    // call counts as computed.
    static const QRegularExpression wrapper(
        QStringLiteral(R"re(^(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|QString::fromLatin1|QString)\s*\((.*)\)$)re"),
        QRegularExpression::DotMatchesEverythingOption);
    // An optional u prefix is allowed; escapes are kept as written, not decoded.
    static const QRegularExpression literal(QStringLiteral(R"re(^u?"((?:[^"\\]|\\.)*)"$)re"));
    for (QRegularExpressionMatch m = wrapper.match(argument); m.hasMatch(); m = wrapper.match(argument))
        argument = m.captured(1).trimmed();
    const QRegularExpressionMatch m = literal.match(argument);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The two names of "condition ? literal : literal", or nothing.
QStringList ternaryLiterals(const QString &argument)
{
    // Finds the first "?" at depth 0 and the first later single ":" at depth 0; a ":" that is part
    // of "::" is passed over so QString::fromUtf8 inside a branch does not split it. Example: on ?
    // QStringLiteral("star_h") : QStringLiteral("star") gives {"star_h", "star"}.
    int depth = 0;
    bool inString = false;
    qsizetype question = -1, colon = -1;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument[i];
        if (inString) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inString = false;
        } else if (c == u'"') {
            inString = true;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            --depth;
        } else if (depth == 0 && c == u'?' && question < 0) {
            question = i;
        } else if (depth == 0 && c == u':' && question >= 0 && colon < 0
                   && !(i + 1 < argument.size() && argument[i + 1] == u':') && !(i > 0 && argument[i - 1] == u':')) {
            colon = i;
        }
    }
    if (question < 0 || colon < 0)
        return {};
    const QString a = literalOf(argument.mid(question + 1, colon - question - 1).trimmed());
    const QString b = literalOf(argument.mid(colon + 1).trimmed());
    // Both branches must be literals; otherwise the whole argument is recorded as computed.
    if (a.isNull() || b.isNull())
        return {};
    return {a, b};
}

// A parameter in a declaration ("const QString &name"), not an argument of a call.
bool isParameter(const QString &argument)
{
    // A type, optional & or *, a name and an optional default, as in "const QString &name" or
    // "const QSize &size = QSize(44, 44)". A bare name or an expression such as
    // names[i].toString() has no type and does not match.
    static const QRegularExpression parameter(
        QStringLiteral(R"re(^(?:const\s+)?[A-Za-z_][\w:<>]*\s*[&*]*\s+[&*]*[A-Za-z_]\w*(?:\s*=.*)?$)re"));
    return parameter.match(argument).hasMatch();
}

// The 1-based line of offset at, from the newlines before it.
int lineAt(const QString &text, qsizetype at)
{
    return int(QStringView(text).left(at).count(u'\n')) + 1;
}

} // namespace

ImageNameScan scanImageNames(const QString &fileName, const QString &source)
{
    ImageNameScan scan;
    const QString text = withoutComments(source);
    // Run on the text with comments blanked, so commented-out literals are not collected; a
    // literal does not cross a line break.
    static const QRegularExpression stringLiteral(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    // Finds paths inside any literal, such as a style sheet's url(:/images/tick.png), which gives
    // "tick.png"; the name stops at a quote, parenthesis or space.
    static const QRegularExpression resourcePath(QStringLiteral(R"re(:/images/([^"'()\s]+))re"));
    for (auto it = stringLiteral.globalMatch(text); it.hasNext();) {
        const QString s = it.next().captured(1);
        scan.strings.insert(s);
        for (auto r = resourcePath.globalMatch(s); r.hasNext();)
            scan.names.insert(r.next().captured(1));
    }
    // The functions that ask for a package picture, and which argument names it.
    struct Asker
    {
        QRegularExpression call;
        int argument;
    };
    // The first pattern covers imageNamed and hasImageNamed with the name as argument 0; the
    // second needs "ImageLoader" earlier in the same statement (no ";" between) and takes argument
    // 2 of setImage.
    static const QList<Asker> askers = {
        {QRegularExpression(QStringLiteral(R"re(\b(?:has)?[iI]mageNamed\s*\()re")), 0},
        {QRegularExpression(QStringLiteral(R"re(\bImageLoader\b[^;]*?\bsetImage\s*\()re")), 2},
    };
    for (const Asker &asker : askers) {
        for (auto it = asker.call.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Both patterns end with "\(", so the last matched character is the call's "(".
            const qsizetype open = m.capturedEnd() - 1;
            const QStringList args = arguments(text, open);
            if (args.size() <= asker.argument)
                continue; // a declaration without parameters, or not a call
            const QString argument = args[asker.argument];
            // A declaration of the function, whose argument is a parameter, names no picture.
            if (isParameter(argument))
                continue;
            // Tried in order: a plain literal, then a two-literal ternary, else the argument is
            // kept with its spaces removed, the form kComputedNames is matched against.
            if (const QString name = literalOf(argument); !name.isNull())
                scan.names.insert(name);
            else if (const QStringList both = ternaryLiterals(argument); !both.isEmpty())
                scan.names.unite(QSet<QString>(both.begin(), both.end()));
            else
                scan.computed.append({fileName, lineAt(text, open), QString(argument).remove(QRegularExpression(QStringLiteral("\\s+")))});
        }
    }
    return scan;
}

ImageNameScan scanImageNamesIn(const QString &dir)
{
    // Sets drop repeated names and strings; computed calls are appended in the order the files are
    // found.
    ImageNameScan all;
    QDirIterator it(dir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is skipped without a report.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // fileName() is the name without its folder, so files of the same name in different
        // folders share one key.
        const ImageNameScan one = scanImageNames(it.fileName(), QString::fromUtf8(file.readAll()));
        all.names.unite(one.names);
        all.strings.unite(one.strings);
        all.computed.append(one.computed);
    }
    return all;
}

