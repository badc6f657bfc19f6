#pragma once

#include <QByteArray>
#include <QString>

// The small HTML pages the demo serves beside the API.
namespace vqdemo::pages {

QByteArray notFound();
QByteArray operatorInfo(const QString& baseUrl);
QByteArray store();
QByteArray guide();
QByteArray activity(int id, const QString& baseUrl); // empty when there is no such activity

} // namespace vqdemo::pages
