#pragma once

#include "TableView.h"

#include <QJsonArray>
#include <QJsonObject>

class QLabel;

// What an aircraft card reports to the screen that owns the list. The card decides nothing
// about the comparison list; the screen applies its rules. Each report names the card's row.
class VQPlaneDetailsCellDelegate
{
public:
    virtual ~VQPlaneDetailsCellDelegate() = default;
    // The card was opened (580) or closed (360).
    virtual void didTapOpenButtonWithHeight(int height, const QJsonObject &dict, const platform::IndexPath &indexPath)
    {
        Q_UNUSED(height) Q_UNUSED(dict) Q_UNUSED(indexPath)
    }
    virtual void didTapAddContrastButtonWithDict(const QJsonObject &dict, const QJsonArray &entry,
                                                 const platform::IndexPath &indexPath)
    {
        Q_UNUSED(dict) Q_UNUSED(entry) Q_UNUSED(indexPath)
    }
    virtual void didTapCancelContrastButtonWithDict(const QJsonObject &dict, const QJsonArray &entry,
                                                    const platform::IndexPath &indexPath)
    {
        Q_UNUSED(dict) Q_UNUSED(entry) Q_UNUSED(indexPath)
    }
    // The picture area was tapped: the aircraft's pictures (empty without any) and the area.
    virtual void didshowImageWithArray(const QJsonArray &pictures, QLabel *image) { Q_UNUSED(pictures) Q_UNUSED(image) }
};
