// A QuickTime file with one Photo-JPEG video track and no sound: the launch video's form,
// which Qt Multimedia's FFmpeg backend reads with the libraries Debian installs for it. Used by
// scripts/art for resources/startVideo.mov and by the launch-video test for a short clip.
#pragma once

#include <QByteArray>
#include <QList>

namespace quicktime {

// Writes v big-endian, high byte first, as QuickTime requires: 0x0100 becomes the bytes 01 00.
inline void u16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8)).append(char(v));
}

// Writes v as two big-endian halves, so 0x00010000 becomes 00 01 00 00.
inline void u32(QByteArray &b, quint32 v)
{
    u16(b, quint16(v >> 16));
    u16(b, quint16(v));
}

// The size field counts the 8-byte header as well as the payload, so an empty payload gives size
// 8. Exactly four bytes of type are copied, so type must have at least four characters.
inline QByteArray atom(const char *type, const QByteArray &payload)
{
    QByteArray b;
    u32(b, quint32(8 + payload.size()));
    b.append(type, 4);
    b.append(payload);
    return b;
}

// Puts the 4-byte version-and-flags word before the payload, inside an ordinary atom, so the
// header comes to 12 bytes.
inline QByteArray fullAtom(const char *type, quint32 versionAndFlags, const QByteArray &payload)
{
    QByteArray b;
    u32(b, versionAndFlags);
    return atom(type, b + payload);
}

// The identity transform. The scale entries are 1.0 in 16.16 fixed point, and the last entry is
// 1.0 in 2.30 fixed point.
inline QByteArray matrix()
{
    QByteArray b;
    for (quint32 v : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u})
        u32(b, v);
    return b;
}

// A length byte, then the text. With fieldSize the result is padded with zeros to that many bytes:
// "Photo - JPEG" gives 13 bytes, then 19 zeros, 32 in all.
inline QByteArray pascal(const QByteArray &text, int fieldSize = 0)
{
    QByteArray b;
    b.append(char(text.size())).append(text);
    if (fieldSize > 0)
        b.append(QByteArray(fieldSize - b.size(), '\0'));
    return b;
}

// frames are JPEG files of width x height, shown at fps frames a second.
inline QByteArray movie(const QList<QByteArray> &frames, int width, int height, int fps)
{
    const quint32 count = quint32(frames.size());
    const quint32 movieScale = 1000;
    // Duration in thousandths of a second, with integer division. For example, 90 frames at 30 fps
    // give 3000. fps must be above zero.
    const quint32 movieDuration = count * movieScale / quint32(fps);

    QByteArray ftyp;
    ftyp.append("qt  ", 4);
    u32(ftyp, 0x00000200);
    ftyp.append("qt  ", 4);
    const QByteArray ftypAtom = atom("ftyp", ftyp);

    QByteArray media;
    for (const QByteArray &f : frames)
        media.append(f);
    const QByteArray mdatAtom = atom("mdat", media);
    // The frame bytes start right after ftyp and mdat's own 8-byte header: 20 + 8 = 28. This
    // offset is fixed before moov is built, which is why moov goes last.
    const quint32 firstFrame = quint32(ftypAtom.size() + 8);

    QByteArray mvhd;
    u32(mvhd, 0);
    u32(mvhd, 0);
    u32(mvhd, movieScale);
    u32(mvhd, movieDuration);
    u32(mvhd, 0x00010000);
    u16(mvhd, 0x0100);
    mvhd.append(QByteArray(10, '\0'));
    mvhd.append(matrix());
    for (int i = 0; i < 6; ++i)
        u32(mvhd, 0);
    // Next track ID. Only track 1 exists.
    u32(mvhd, 2);

    QByteArray tkhd;
    u32(tkhd, 0);
    u32(tkhd, 0);
    // Track ID 1, the one video track.
    u32(tkhd, 1);
    u32(tkhd, 0);
    u32(tkhd, movieDuration);
    tkhd.append(QByteArray(8, '\0'));
    u16(tkhd, 0);
    u16(tkhd, 0);
    u16(tkhd, 0);
    u16(tkhd, 0);
    tkhd.append(matrix());
    u32(tkhd, quint32(width) << 16);
    u32(tkhd, quint32(height) << 16);

    QByteArray mdhd;
    u32(mdhd, 0);
    u32(mdhd, 0);
    // The media time scale is fps, so each frame lasts exactly one unit and the media duration is
    // the frame count.
    u32(mdhd, quint32(fps));
    u32(mdhd, count);
    u16(mdhd, 0x7fff);
    u16(mdhd, 0);

    QByteArray mediaHandler;
    mediaHandler.append("mhlrvide", 8);
    mediaHandler.append(QByteArray(12, '\0'));
    mediaHandler.append(pascal("VideoHandler"));
    QByteArray dataHandler;
    dataHandler.append("dhlralis", 8);
    dataHandler.append(QByteArray(12, '\0'));
    dataHandler.append(pascal("DataHandler"));

    QByteArray vmhd;
    u16(vmhd, 0x0040);
    u16(vmhd, 0x8000);
    u16(vmhd, 0x8000);
    u16(vmhd, 0x8000);

    QByteArray dref;
    u32(dref, 1);
    dref.append(fullAtom("alis", 1, {}));

    QByteArray entry;
    entry.append(QByteArray(6, '\0'));
    u16(entry, 1);
    u16(entry, 0);
    u16(entry, 0);
    entry.append("appl", 4);
    u32(entry, 0);
    u32(entry, 512);
    u16(entry, quint16(width));
    u16(entry, quint16(height));
    u32(entry, 0x00480000);
    u32(entry, 0x00480000);
    u32(entry, 0);
    u16(entry, 1);
    entry.append(pascal("Photo - JPEG", 32));
    u16(entry, 24);
    u16(entry, 0xffff);
    QByteArray stsd;
    u32(stsd, 1);
    stsd.append(atom("jpeg", entry));

    QByteArray stts;
    u32(stts, 1);
    u32(stts, count);
    // One time-to-sample entry: count samples, each lasting 1 unit of the fps time scale.
    u32(stts, 1);
    QByteArray stsc;
    // One sample-to-chunk entry: from chunk 1 on, each chunk holds count samples with description
    // 1. In effect all frames sit in a single chunk.
    u32(stsc, 1);
    u32(stsc, 1);
    u32(stsc, count);
    u32(stsc, 1);
    QByteArray stsz;
    // A common sample size of 0 means a size is listed for each frame below.
    u32(stsz, 0);
    u32(stsz, count);
    for (const QByteArray &f : frames)
        u32(stsz, quint32(f.size()));
    QByteArray stco;
    // One chunk offset. The frames lie back to back in mdat, so firstFrame plus the listed sizes
    // locate each one.
    u32(stco, 1);
    u32(stco, firstFrame);

    const QByteArray stbl = atom("stbl", fullAtom("stsd", 0, stsd) + fullAtom("stts", 0, stts)
                                             + fullAtom("stsc", 0, stsc) + fullAtom("stsz", 0, stsz)
                                             + fullAtom("stco", 0, stco));
    const QByteArray minf = atom("minf", fullAtom("vmhd", 1, vmhd) + fullAtom("hdlr", 0, dataHandler)
                                             + atom("dinf", fullAtom("dref", 0, dref)) + stbl);
    const QByteArray mdia = atom("mdia", fullAtom("mdhd", 0, mdhd) + fullAtom("hdlr", 0, mediaHandler) + minf);
    // The tkhd flags 0x0f mark the track as enabled and used in the movie, preview and poster.
    const QByteArray trak = atom("trak", fullAtom("tkhd", 0x0f, tkhd) + mdia);
    const QByteArray moov = atom("moov", fullAtom("mvhd", 0, mvhd) + trak);
    // This order, ftyp then mdat then moov, is the one firstFrame assumes.
    return ftypAtom + mdatAtom + moov;
}

} // namespace quicktime
