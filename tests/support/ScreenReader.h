#pragma once

#include <QString>

class QObject;

namespace vqtest {

// What a screen reader gets for an object through Qt's accessibility interfaces, on one line:
// its role, its name in quotes, then "checked" or "unchecked" when it can be ticked and
// "selected" while it is the chosen one, e.g. `CheckBox "选择商品7" checked`. Tests compare
// it with what a person sees.
QString readOut(QObject *object);

} // namespace vqtest
