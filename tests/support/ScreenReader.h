#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAccessibleInterface;

namespace vqtest {

// What a screen reader gets for an object through Qt's accessibility interfaces, on one line:
// its role, its name in quotes, then "checked" or "unchecked" when it can be ticked and
// "selected" while it is the chosen one, e.g. `CheckBox "选择商品7" checked`. Tests compare
// it with what a person sees.
QString readOut(QObject *object);
QString readOut(QAccessibleInterface *read);

// A screen reader listening to the application, as Orca does on the desktop. While one lives,
// accessibility is active (QAccessible::isActive(); the offscreen platform never turns it on by
// itself), so Qt's widgets and the application tell what they tell a listening reader, and each
// event told is kept, in order, as one line of what the reader gets:
//   focus <readOut>                    the focus came to it (a list's row when told so); on a
//                                      text, what the reader reads there a turn later follows:
//                                      text "<text>", read run by run of its attributes as
//                                      Orca reads a line
//   caret <offset>                     a text's caret moved
//   selection "<text>"                 a text's selection changed; the text now selected
//   inserted "<text>" / removed "<text>"   text typed, pasted or set; the text the event carries
//                                      (a text replaced is told as removed, then inserted)
//   <state> on|off <who>               checked, selected, pressed, expanded, disabled changed
//                                      (<who>: its role and name, e.g. `CheckBox "选择商品7"`);
//                                      "showing on|off" as it shows or hides
//   name <who>                         its name changed (the new one)
//   description <who> "<text>"         its description changed
//   value <who> "<value>"              its value changed
//   alert <who>                        an alert (a tip) to be spoken
// A line ends with " (defunct)" when the reader, asking about the object a turn of the event
// loop later, finds it gone (Orca drops such an event: "from defunct source"). Events about the
// tree itself (made, destroyed, moved, reordered) are left out.
// One reader at a time; it chains to the application's own update handler, so it hears what
// passes there (a password field's text masked; nothing of a screen being built before it is in
// the window, platform::toldToReader), not what Qt first made.
class ScreenReader final : public QObject
{
public:
    ScreenReader();
    ~ScreenReader() override;

    // Everything heard since it started listening, or since the last take().
    QStringList heard();
    // Only the lines of these kinds (their first word: "focus", "selection", "checked", ...).
    QStringList heard(const QStringList &kinds);
    // heard(), then forgets it.
    QStringList take();
    QStringList take(const QStringList &kinds);
    // The texts of the notifications that showed (Orca speaks each as "notification <text>"), in
    // order, with the focus lines among them when withFocus (a change is told where the person
    // is); then forgets all it heard.
    QStringList takeToldChanges(bool withFocus = false);

private:
    struct Told
    {
        QString line;
        QAccessible::Id id = 0; // of the object it is about
        bool asksText = false; // a focus: the reader reads the text there a turn later
        bool checked = false; // asked again a turn later
        bool defunct = false;
    };
    static void hear(QAccessibleEvent *event);
    void record(QAccessibleEvent *event);
    void add(const QString &line, QAccessible::Id id, bool asksText = false);
    void askAgain();

    QList<Told> m_told;
    bool m_askPending = false;
    QAccessible::UpdateHandler m_before = nullptr;
};

} // namespace vqtest
