#pragma once

#include "TableView.h"

#include <QString>

// Told by the member details rows: a change button was tapped, or the server accepted the
// row's change (content: the new name, mobile number or e-mail; a null text for the password).
class VQPIDCellDelegate
{
public:
    virtual ~VQPIDCellDelegate() = default;
    virtual void didTapUpdateButtonDelegateWithIndexPath(const platform::IndexPath &indexPath)
    {
        Q_UNUSED(indexPath)
    }
    virtual void didModifiedInfomationWith(const platform::IndexPath &indexPath, const QString &content)
    {
        Q_UNUSED(indexPath)
        Q_UNUSED(content)
    }
};
