// Draws the logo, the five onboarding pictures, the animated check mark and
// the scan page's and the stock-taking import's pictures with QPainter, and writes them as PNG (and GIF,
// which Qt cannot write, by a small encoder below). Run with the target folder as argument.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

// Shared colours of all pictures; kBlueLight is also the background of canvas() and
// assignPicture(), and the mark's GIF palette is ramped from kGreenSoft and kGreen, so changing
// them changes that palette as well.
const QColor kBlue(0x007AFF);
const QColor kBlueLight(0xE6F1FF);
const QColor kInk(0x2F2F2F);
const QColor kGreen(0x159160);
const QColor kRed(0xE5484D);
const QColor kOrange(0xF59E0B);
const QColor kPaper(0xFFFFFF);
const QColor kGrey(0xD9DEE5);
const QColor kGreenSoft(0xD4EFE4);

// Rounded rectangle as a path with the same radius on both axes, in pixels; callers draw it with
// drawPath, so the current pen and brush apply.
QPainterPath rounded(QRectF r, double radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// Draws n concentric arcs about c, each 2.2 widths further out than the last, so strokes of that
// width leave a gap of 1.2 widths; for the logo (r0 60, width 20) the radii are 60, 104 and 148.
// Angles are degrees counter-clockwise from three o'clock, times 16 because drawArc takes
// sixteenths of a degree. The brush is cleared so the arcs are never filled.
void waves(QPainter& p, QPointF c, double r0, int n, double startDeg, double spanDeg, QColor color, double width) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        const double r = r0 + i * width * 2.2;
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(startDeg * 16), int(spanDeg * 16));
    }
}

// Draws the reader with its head's top-left corner at at and every length times s: the head is 150
// by 70 units and the grip reaches from x 85 to 130 down to y 170, so at s 1.3 the reader covers
// about 195 by 221 pixels. It leaves the pen off and the brush grey.
void scanner(QPainter& p, QPointF at, double s) {
    // A handheld reader: a head with a window, a grip.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(rounded(QRectF(at.x(), at.y(), 150 * s, 70 * s), 18 * s));
    p.drawPath(rounded(QRectF(at.x() + 85 * s, at.y() + 50 * s, 45 * s, 120 * s), 16 * s));
    p.setBrush(kBlue);
    p.drawPath(rounded(QRectF(at.x() + 14 * s, at.y() + 16 * s, 60 * s, 38 * s), 8 * s));
    p.setBrush(QColor(0x4A4A4A));
    p.drawEllipse(QPointF(at.x() + 107 * s, at.y() + 90 * s), 8 * s, 8 * s);
}

// A parcel filling r: a rounded body, a darker strip of tape 16% wide centred on the top edge and
// 45% tall, and a white label in the lower left; the tape is a plain rect so it meets the top edge
// square.
void box(QPainter& p, QRectF r, QColor color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(rounded(r, 10));
    p.setBrush(color.darker(115));
    p.drawRect(QRectF(r.center().x() - r.width() * 0.08, r.top(), r.width() * 0.16, r.height() * 0.45));
    p.setBrush(kPaper);
    p.drawPath(rounded(
        QRectF(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.35, r.width() * 0.3, r.height() * 0.18), 4));
}

// Background of the five boards, 700 by 800; main halves them to 350 by 400, so their proportions
// stay exact.
QImage canvas() {
    QImage image(700, 800, QImage::Format_ARGB32);
    image.fill(kBlueLight);
    return image;
}

// The logo on a transparent 512-pixel square: a blue rounded square inset 16 pixels with a corner
// radius of 112, a white parcel with blue tape, and white arcs.
QImage logo() {
    QImage image(512, 512, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(rounded(QRectF(16, 16, 480, 480), 112));
    // A parcel seen from the front with a tag and signal waves.
    p.setBrush(kPaper);
    p.drawPath(rounded(QRectF(120, 190, 220, 200), 22));
    p.setBrush(kBlue);
    p.drawRect(QRectF(210, 190, 40, 90));
    p.setBrush(kPaper);
    // Three arcs from 5 to 85 degrees, opening towards the upper right from near the parcel's top
    // right corner.
    waves(p, QPointF(330, 200), 60, 3, 5, 80, kPaper, 20);
    return image;
}

QImage board1() {  // upload a stock list
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawPath(rounded(QRectF(150, 170, 400, 480), 28));
    p.setBrush(kBlue);
    // The header is rounded on all corners; the plain rect below covers its lower 30 pixels so
    // only its top corners stay round and it joins the sheet squarely.
    p.drawPath(rounded(QRectF(150, 170, 400, 70), 28));
    p.drawRect(QRectF(150, 210, 400, 30));
    // Six rows 58 pixels apart from y 275, each a short and a long cell, shaded alternately.
    for (int row = 0; row < 6; ++row) {
        const double y = 275 + row * 58;
        p.setBrush(row % 2 ? kGrey : kGrey.lighter(106));
        p.drawPath(rounded(QRectF(185, y, 90, 30), 8));
        p.drawPath(rounded(QRectF(295, y, 220, 30), 8));
    }
    // Upload arrow in a circle.
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(520, 600), 80, 80);
    // Round caps and joins soften the arrow's ends; the head's tip at y 558 sits just above the
    // shaft's end at 560 so the two meet without a gap.
    p.setPen(QPen(kPaper, 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(520, 640), QPointF(520, 560));
    p.drawPolyline(QPolygonF({QPointF(485, 595), QPointF(520, 558), QPointF(555, 595)}));
    return image;
}

QImage board2() {  // pair the reader
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A laptop.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // Laptop: a dark frame with a white screen inset 16 pixels, a wider base below, and one blue
    // and two grey bars as content.
    p.drawPath(rounded(QRectF(90, 400, 300, 200), 16));
    p.setBrush(kPaper);
    p.drawRect(QRectF(106, 416, 268, 168));
    p.setBrush(kInk);
    p.drawPath(rounded(QRectF(60, 600, 360, 26), 10));
    p.setBrush(kBlue);
    p.drawPath(rounded(QRectF(130, 450, 220, 26), 8));
    p.setBrush(kGrey);
    p.drawPath(rounded(QRectF(130, 496, 160, 20), 8));
    p.drawPath(rounded(QRectF(130, 530, 190, 20), 8));
    scanner(p, QPointF(430, 200), 1.3);
    // Signal between them.
    p.setPen(QPen(kBlue, 10, Qt::DashLine, Qt::RoundCap));
    p.drawLine(QPointF(420, 380), QPointF(330, 420));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(300, 280), 55, 55);
    p.setPen(QPen(kPaper, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(282, 258), QPointF(318, 294), QPointF(300, 312), QPointF(300, 248),
                              QPointF(318, 266), QPointF(282, 302)}));
    return image;
}

QImage board3() {  // scan over the shelves
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC9D6E8));
    p.drawRect(QRectF(80, 500, 540, 18));
    p.drawRect(QRectF(80, 660, 540, 18));
    // Two rows of parcels on the shelves: the upper boxes end at y 500 where the first shelf
    // starts, the lower ones at 660; the lower row's colours are shifted by one so boxes above
    // each other differ.
    const QColor colors[] = {QColor(0xF2B880), QColor(0xE8A76B), QColor(0xF6C995)};
    for (int i = 0; i < 4; ++i) box(p, QRectF(100 + i * 130, 400, 110, 100), colors[i % 3]);
    for (int i = 0; i < 4; ++i) box(p, QRectF(110 + i * 130, 575, 100, 85), colors[(i + 1) % 3]);
    scanner(p, QPointF(240, 110), 1.3);
    // Arcs from 215 to 300 degrees open downwards, mostly to the left, from just below the
    // reader's head towards the boxes.
    waves(p, QPointF(280, 205), 45, 3, 215, 85, kBlue, 12);
    return image;
}

QImage board4() {  // matched, missing, extra
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Three columns, one per outcome: a white card, a bar whose height falls from 300 to 90, all
    // standing on y 640, and a disc with a tick in the first, a minus in the second and a plus
    // (the minus with a vertical stroke added) in the third.
    const QColor colors[] = {kGreen, kRed, kOrange};
    const double heights[] = {300, 140, 90};
    for (int i = 0; i < 3; ++i) {
        const double x = 120 + i * 170;
        // The pen is reset each pass because the symbol below leaves a thick white pen set, which
        // would otherwise outline the next card and bar.
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawPath(rounded(QRectF(x - 20, 200, 150, 480), 24));
        p.setBrush(colors[i]);
        p.drawPath(rounded(QRectF(x + 20, 640 - heights[i], 70, heights[i]), 12));
        const QPointF c(x + 55, 270);
        p.drawEllipse(c, 42, 42);
        p.setPen(QPen(kPaper, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (i == 0) p.drawPolyline(QPolygonF({c + QPointF(-18, 0), c + QPointF(-4, 14), c + QPointF(20, -14)}));
        if (i >= 1) p.drawLine(c + QPointF(-18, 0), c + QPointF(18, 0));
        if (i == 2) p.drawLine(c + QPointF(0, -18), c + QPointF(0, 18));
    }
    return image;
}

QImage board5() {  // a report, exported
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawPath(rounded(QRectF(140, 140, 380, 500), 28));
    p.setBrush(kGrey);
    // Three text lines, each 60 pixels shorter: 300, 240 and 180 wide.
    for (int i = 0; i < 3; ++i) p.drawPath(rounded(QRectF(180, 180 + i * 40, 300 - i * 60, 22), 8));
    // Bar heights of a small chart; all bars end at y 590 and only the last is full blue.
    const double bars[] = {120, 200, 160, 250};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i == 3 ? kBlue : kBlue.lighter(150));
        p.drawPath(rounded(QRectF(190 + i * 75, 590 - bars[i], 50, bars[i]), 10));
    }
    // Export arrow.
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(520, 620), 80, 80);
    p.setPen(QPen(kPaper, 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The same arrow as board1's, turned to point down.
    p.drawLine(QPointF(520, 575), QPointF(520, 655));
    p.drawPolyline(QPolygonF({QPointF(485, 622), QPointF(520, 658), QPointF(555, 622)}));
    return image;
}

// One frame of the check mark: the disc grows, then the tick is drawn.
QImage markFrame(double t) {
    // t runs from 0 to 1; the frame is opaque white, the first colour of the mark's palette, so
    // the background maps to it exactly.
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(150, 150);
    // The disc grows during the first 45% of t with a cubic ease-out: at t 0.225, grow is 0.5 and
    // r is 120 × (1 − 0.125) = 105, already seven eighths of its final size.
    const double grow = std::min(1.0, t / 0.45);
    const double r = 120 * (1 - std::pow(1 - grow, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreenSoft);
    // A pale halo at 1.12 r behind the green disc at 0.95 r; at full size the halo's radius is
    // 134.4, inside the 150-pixel half width.
    p.drawEllipse(c, r * 1.12, r * 1.12);
    p.setBrush(kGreen);
    p.drawEllipse(c, r * 0.95, r * 0.95);
    // The tick is drawn from t 0.45 to 0.85 and stays whole after that; at t 0.65 half its length
    // shows.
    const double draw = std::clamp((t - 0.45) / 0.4, 0.0, 1.0);
    if (draw > 0) {
        QPainterPath tick;
        tick.moveTo(c + QPointF(-52, 2));
        tick.lineTo(c + QPointF(-14, 40));
        tick.lineTo(c + QPointF(58, -38));
        QPainterPath part;
        // The visible part is rebuilt from 61 points spaced evenly along the tick's length, so the
        // stroke grows smoothly along both segments instead of jumping a whole segment at a time.
        const double length = tick.length() * draw;
        part.moveTo(tick.pointAtPercent(0));
        for (int i = 1; i <= 60; ++i) {
            const double at = length * i / 60.0;
            part.lineTo(tick.pointAtPercent(tick.percentAtLength(at)));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(part);
    }
    return image;
}

// GIF writer: one global palette (a ramp white -> green -> light green is
// all the mark uses), LZW as the format defines it.
struct BitWriter {
    // Packs codes least significant bit first, as GIF expects: each code is ORed in above the bits
    // still pending and whole bytes are moved out, so at most 7 bits wait between calls.
    std::vector<unsigned char> bytes;
    unsigned bits = 0;
    int count = 0;
    void put(unsigned code, int width) {
        bits |= code << count;
        count += width;
        while (count >= 8) {
            bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // Pads the last partial byte with zero bits; called once at the end of a data stream.
    void flush() {
        if (count > 0) bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
        bits = 0;
        count = 0;
    }
};

// GIF LZW over palette indices. Entries are keyed by the prefix's code shifted left 8 bits plus
// the next index, so indices must be below 256. With minCodeSize 8, clear is 256, end is 257 and
// new codes start at 258; pixels must not be empty, as the first index is read unconditionally.
std::vector<unsigned char> lzw(const std::vector<unsigned char>& pixels, int minCodeSize) {
    const unsigned clear = 1u << minCodeSize;
    BitWriter out;
    std::unordered_map<unsigned, unsigned> table;
    int codeSize = minCodeSize + 1;
    unsigned maxCode = clear + 1;
    out.put(clear, codeSize);
    unsigned current = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const unsigned next = pixels[i];
        const unsigned key = (current << 8) | next;
        if (auto it = table.find(key); it != table.end()) {
            current = it->second;
            continue;
        }
        // No entry for prefix plus next: emit the prefix and give the longer string the next code.
        // The width grows once the newest code reaches the current limit, e.g. when code 512 is
        // assigned it goes from 9 to 10 bits.
        out.put(current, codeSize);
        table[key] = ++maxCode;
        if (maxCode >= (1u << codeSize)) ++codeSize;
        // At code 4095 the 12-bit table is full: a clear code, written at the current width, makes
        // the decoder start over with an empty table and minCodeSize + 1 bits, which this side
        // mirrors.
        if (maxCode == 4095) {
            out.put(clear, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            maxCode = clear + 1;
        }
        current = next;
    }
    // Emit the last prefix, then a clear so the decoder is back at minCodeSize + 1 bits, the width
    // the end code is written at.
    out.put(current, codeSize);
    out.put(clear, codeSize);
    out.put(clear + 1, minCodeSize + 1);
    out.flush();
    return out.bytes;
}

// Writes frames as a looping GIF with one global palette of up to 256 colours; frames must be
// non-empty and all of the first frame's size. Returns true only when the file opens and every
// byte is written.
bool writeGif(const QString& path, const std::vector<QImage>& frames, int delayCs, const std::vector<QRgb>& palette,
              bool holdLast = true) {
    QByteArray gif("GIF89a");
    auto u16 = [&](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char((v >> 8) & 0xFF));
    };
    const int w = frames[0].width(), h = frames[0].height();
    u16(w);
    u16(h);
    // Packed field: global table present, 8-bit colour resolution, size field 7 meaning 2^(7+1) =
    // 256 entries; then background index 0 and no aspect ratio. Entries past the palette are
    // written black.
    gif.append(char(0xF7));  // global table of 256 colours
    gif.append(char(0));
    gif.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[i] : 0;
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    // Loop for ever.
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // Delay in hundredths of a second; with holdLast the last frame stays 40 times as long,
        // e.g. 4 becomes 160, 1.6 seconds for the finished mark.
        const int delay = holdLast && f + 1 == frames.size() ? delayCs * 40 : delayCs;
        // Graphic control block: size 4, packed field 4 (disposal 1, leave the frame in place),
        // the delay, an unused transparent index and a terminator; then an image descriptor
        // covering the whole screen with no local palette.
        gif.append("\x21\xF9\x04\x04", 4);
        u16(delay);
        gif.append(char(0));
        gif.append(char(0));
        gif.append(char(0x2C));
        u16(0);
        u16(0);
        u16(w);
        u16(h);
        gif.append(char(0));
        std::vector<unsigned char> indices;
        indices.reserve(std::size_t(w) * h);
        // Each pixel maps to the nearest palette colour by squared RGB distance, the earlier entry
        // winning ties; alpha is ignored.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb px = frames[f].pixel(x, y);
                int best = 0;
                long bestDistance = -1;
                for (std::size_t i = 0; i < palette.size(); ++i) {
                    const long dr = qRed(px) - qRed(palette[i]), dg = qGreen(px) - qGreen(palette[i]),
                               db = qBlue(px) - qBlue(palette[i]);
                    const long d = dr * dr + dg * dg + db * db;
                    if (bestDistance < 0 || d < bestDistance) {
                        bestDistance = d;
                        best = int(i);
                    }
                }
                indices.push_back(static_cast<unsigned char>(best));
            }
        }
        // LZW minimum code size 8, matching the 256-entry table.
        gif.append(char(8));
        const std::vector<unsigned char> data = lzw(indices, 8);
        // Data goes out in sub-blocks of at most 255 bytes, each preceded by its length; a
        // zero-length block ends the frame.
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            gif.append(char(n));
            gif.append(reinterpret_cast<const char*>(data.data() + at), qsizetype(n));
        }
        gif.append(char(0));
    }
    // 0x3B ends the file.
    gif.append(char(0x3B));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}

// Linear ramp through stops: stepsEach colours per pair, from one stop up to but not including the
// next, then the last stop itself, giving (stops − 1) × stepsEach + 1 colours; the mark's four
// stops at 40 give 121. stops must not be empty.
std::vector<QRgb> ramp(const std::vector<QColor>& stops, int stepsEach) {
    std::vector<QRgb> colors;
    for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
        for (int i = 0; i < stepsEach; ++i) {
            const double t = double(i) / stepsEach;
            const QColor& a = stops[s];
            const QColor& b = stops[s + 1];
            colors.push_back(qRgb(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                                  int(a.blue() + (b.blue() - a.blue()) * t)));
        }
    }
    colors.push_back(stops.back().rgb());
    return colors;
}

// Scan page pictures: the reader on its own (app bar), the reader with a red
// stop badge (paused strip), the countdown picture and the scanning strip's
// animation, whose background is the strip's grey.
const QColor kStripGrey(0xEEEEEE);

// A 96-pixel icon: the reader at scale 0.46 with two small arcs at its head's upper left;
// stopBadge adds a red disc with a white cross in the lower right corner.
QImage readerIcon(bool stopBadge) {
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    scanner(p, QPointF(8, 6), 0.46);
    waves(p, QPointF(8, 22), 8, 2, 100, 70, kBlue, 3);
    if (stopBadge) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(70, 70), 22, 22);
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(61, 61), QPointF(79, 79));
        p.drawLine(QPointF(79, 61), QPointF(61, 79));
    }
    return image;
}

// A 480-pixel picture: a pale disc, two parcels on the right, the reader on the left and four arcs
// opening to the right towards the parcels.
QImage scanningPicture() {
    QImage image(480, 480, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlueLight);
    p.drawEllipse(QPointF(240, 240), 220, 220);
    box(p, QRectF(290, 250, 120, 100), kOrange);
    box(p, QRectF(320, 150, 90, 80), kGreen);
    scanner(p, QPointF(60, 170), 1.1);
    waves(p, QPointF(245, 205), 30, 4, -60, 120, kBlue, 8);
    return image;
}

// One frame on the strip's grey with int(t × 4) % 4 arcs: t 0, 0.25, 0.5 and 0.75 show 0, 1, 2 and
// 3 arcs at radii 8, 19 and 30, and t 1 would show none again.
QImage readerAnimationFrame(double t) {
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(kStripGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    scanner(p, QPointF(6, 14), 0.42);
    // Waves leave the reader's head one after the other.
    QColor wave = kBlue;
    const int shown = int(t * 4) % 4;
    for (int i = 0; i < shown; ++i) waves(p, QPointF(62, 28), 8 + i * 11, 1, -60, 120, wave, 5);
    return image;
}

void writeScanPictures(const QDir& dir, bool& ok) {
    // Each save comes before && ok so every file is written even after an earlier failure, and ok
    // keeps any failure.
    ok = readerIcon(false).save(dir.filePath("scanner.png")) && ok;
    ok = readerIcon(true).save(dir.filePath("scanner_cancel.png")) && ok;
    ok = scanningPicture().save(dir.filePath("Scanning animation.png")) && ok;
    std::vector<QImage> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(readerAnimationFrame(i / 4.0));
    // The palette holds the strip grey, the blue and the reader's two greys, so background, arcs
    // and body map to exact colours; 4 × 50 + 1 = 201 entries.
    const std::vector<QRgb> palette = ramp({kStripGrey, kBlue, kInk, QColor(0x4A4A4A), kStripGrey}, 50);
    // Four frames of 25 hundredths make a one-second cycle, with no hold on the last so the loop
    // runs evenly.
    ok = writeGif(dir.filePath("scanner_animation.gif"), frames, 25, palette, false) && ok;
}

// Menu icons of the stock list's import entries: dark strokes, tinted by the menu.
QImage menuIcon(const char* kind) {
    // 96-pixel outline icons in dark 7-pixel strokes on transparency: a sheet with a plus for
    // new_file, a folder for file and a pencil for any other kind.
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QString k = QString::fromLatin1(kind);
    if (k == QLatin1String("new_file")) {
        QPainterPath sheet;
        sheet.moveTo(24, 12);
        sheet.lineTo(56, 12);
        sheet.lineTo(74, 30);
        sheet.lineTo(74, 84);
        sheet.lineTo(24, 84);
        sheet.closeSubpath();
        p.drawPath(sheet);
        p.drawLine(QPointF(49, 44), QPointF(49, 70));
        p.drawLine(QPointF(36, 57), QPointF(62, 57));
    } else if (k == QLatin1String("file")) {
        QPainterPath folder;
        folder.moveTo(12, 24);
        folder.lineTo(38, 24);
        folder.lineTo(46, 32);
        folder.lineTo(84, 32);
        folder.lineTo(84, 76);
        folder.lineTo(12, 76);
        folder.closeSubpath();
        p.drawPath(folder);
        p.drawLine(QPointF(12, 44), QPointF(84, 44));
    } else {
        // A pencil over a line.
        QPainterPath pencil;
        pencil.moveTo(22, 66);
        pencil.lineTo(62, 26);
        pencil.lineTo(72, 36);
        pencil.lineTo(32, 76);
        pencil.lineTo(20, 78);
        pencil.closeSubpath();
        p.drawPath(pencil);
        p.drawLine(QPointF(54, 34), QPointF(64, 44));
        p.drawLine(QPointF(44, 84), QPointF(80, 84));
    }
    return image;
}

// The wizard's first step: a sheet's columns led to the service's fields.
QImage assignPicture() {
    // 960 by 400: a sheet with a green header and 4 rows of 3 cells on the left, three arrows in
    // the middle and three field tags on the right.
    QImage image(960, 400, QImage::Format_ARGB32);
    image.fill(kBlueLight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet: a header row and rows of cells.
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawPath(rounded(QRectF(80, 70, 360, 260), 22));
    p.setBrush(kGreen);
    p.drawPath(rounded(QRectF(100, 90, 320, 46), 10));
    p.setBrush(kGrey);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) p.drawPath(rounded(QRectF(100 + col * 110, 150 + row * 42, 96, 28), 6));
    // Arrows to the fields.
    p.setPen(QPen(kBlue, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 3; ++i) {
        // Arrows at y 120, 200 and 280, the centres of the tags below, whose tops are at 92 + 80 i
        // and which are 56 tall.
        const double y = 120 + i * 80;
        p.drawLine(QPointF(470, y), QPointF(560, y));
        p.drawLine(QPointF(540, y - 18), QPointF(560, y));
        p.drawLine(QPointF(540, y + 18), QPointF(560, y));
    }
    // The fields: tags in the application's colours.
    const QColor tags[] = {kBlue, kGreen, kOrange};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const double y = 92 + i * 80;
        p.setBrush(kPaper);
        p.drawPath(rounded(QRectF(590, y, 290, 56), 16));
        p.setBrush(tags[i]);
        p.drawEllipse(QPointF(624, y + 28), 14, 14);
        p.setBrush(kGrey);
        // Each tag's grey label is 40 pixels shorter than the one above.
        p.drawPath(rounded(QRectF(652, y + 20, 190 - i * 40, 16), 8));
    }
    return image;
}

void writeStockTakingPictures(const QDir& dir, bool& ok) {
    // Writes new_file.png, file.png and edit.png, each named after the kind passed to menuIcon.
    for (const char* kind : {"new_file", "file", "edit"})
        ok = menuIcon(kind).save(dir.filePath(QStringLiteral("%1.png").arg(QLatin1String(kind)))) && ok;
    ok = assignPicture().save(dir.filePath("assign_image.png")) && ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The GUI application object is made first, before any image is painted or read.
    QGuiApplication app(argc, argv);
    // Exit code 2 for a missing folder argument, 1 when any file failed or the GIF did not read
    // back, 0 otherwise. The folder must already exist, as nothing here creates it.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_artwork <assets/images folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = logo().save(dir.filePath("logo.png"));
    const QImage boards[] = {board1(), board2(), board3(), board4(), board5()};
    for (int i = 0; i < 5; ++i) {
        // Boards are drawn at 700 by 800 and saved halved as board1.png to board5.png.
        ok = boards[i]
                 .scaled(350, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                 .save(dir.filePath(QStringLiteral("board%1.png").arg(i + 1))) &&
             ok;
    }
    std::vector<QImage> frames;
    const int count = 24;
    // 24 frames at t = i / 23, so the first is t 0 (blank) and the last t 1 (the finished mark),
    // each shown 4 hundredths of a second, the last held.
    for (int i = 0; i < count; ++i) frames.push_back(markFrame(double(i) / (count - 1)));
    const std::vector<QRgb> palette = ramp({QColor(Qt::white), kGreenSoft, kGreen, QColor(Qt::white)}, 40);
    ok = writeGif(dir.filePath("true_mark.gif"), frames, 4, palette) && ok;
    writeScanPictures(dir, ok);
    writeStockTakingPictures(dir, ok);
    // Read the GIF back: every frame must decode.
    QImageReader reader(dir.filePath("true_mark.gif"));
    int decoded = 0;
    while (reader.canRead() && !reader.read().isNull()) ++decoded;
    std::printf("true_mark.gif: %d frames decoded\n", decoded);
    return ok && decoded == count ? 0 : 1;
}
