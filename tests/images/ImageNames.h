#pragma once

#include <QList>
#include <QSet>
#include <QString>

// Reads the sources for the pictures the code asks for by name (platform::imageNamed,
// hasImageNamed, ImageLoader::setImage's placeholder, ":/images/..." paths).

struct ImageCall
{
    QString file; // file name without folder
    int line;
    QString argument; // as written, spaces removed
};

struct ImageNameScan
{
    QSet<QString> names;       // asked for literally
    QList<ImageCall> computed; // asked for by a name computed at run time
    QSet<QString> strings;     // every string literal
};

ImageNameScan scanImageNames(const QString &fileName, const QString &source);
// Every .cpp and .h below dir, in whatever folders they are.
ImageNameScan scanImageNamesIn(const QString &dir);
