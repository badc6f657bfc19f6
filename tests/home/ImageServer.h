#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>

namespace vqtest {

// A tiny picture host on 127.0.0.1 for the home tests: GET /NAME answers the bytes served
// under NAME (404 otherwise) and counts the requests.
class ImageServer final
{
public:
    ImageServer();
    ~ImageServer();

    QString url(const QString &name) const; // "http://127.0.0.1:PORT/NAME"
    void serve(const QString &name, const QByteArray &bytes, const QString &contentType = QStringLiteral("image/png"));
    int count(const QString &name) const;
    int total() const;
    void clear();

    // A small PNG of one colour.
    static QByteArray png(const QColor &color, int width = 8, int height = 8);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace vqtest
