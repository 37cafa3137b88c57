// Decodes PNGs at build time into a C++ source of their pixels, so that the program
// makes its window icon from compiled-in images without decoding a PNG at start.
//
//   tezuca_icon_pixels OUTPUT.cpp PNG...
//
// The source defines tz::ui::WindowIconPixels() (ui/window_icon_pixels.h): one entry
// per PNG, in the order given, with exactly the pixels and the image format that
// reading the PNG with Qt gives.
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextStream>
#include <cstdio>

namespace {

// Read as the program read its icons before: as PNG, by Qt's own decoder.
QImage Decode(const char* path) {
  QImageReader reader(QString::fromLocal8Bit(path), "png");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (image.isNull()) {
    std::fprintf(stderr, "tezuca_icon_pixels: %s: %s\n", path, qPrintable(reader.errorString()));
  } else if (image.colorSpace().isValid()) {
    // The compiled-in images carry no colour space; one read from the file
    // would make them differ.
    std::fprintf(stderr, "tezuca_icon_pixels: %s: the PNG names a colour space\n", path);
    return {};
  }
  return image;
}

void WritePixels(QTextStream& out, int index, const QImage& image) {
  // 32-bit formats need their rows on 4-byte boundaries.
  out << "alignas(16) const uchar kPixels" << index << "[] = {";
  const uchar* bits = image.constBits();
  for (qsizetype i = 0; i < image.sizeInBytes(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << uint(bits[i]) << ',';
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tezuca_icon_pixels OUTPUT.cpp PNG...\n");
    return 2;
  }
  QList<QImage> images;
  for (int i = 2; i < argc; ++i) {
    images.append(Decode(argv[i]));
    if (images.back().isNull()) return 1;
  }

  QString text;
  QTextStream out(&text);
  out << "// Made by tezuca_icon_pixels from the window icon's PNGs.\n"
         "#include \"ui/window_icon_pixels.h\"\n\n"
         "namespace tz::ui {\nnamespace {\n\n";
  for (int i = 0; i < images.size(); ++i) WritePixels(out, i, images[i]);
  out << "\nconst IconPixels kIcons[] = {\n";
  for (int i = 0; i < images.size(); ++i) {
    const QImage& image = images[i];
    out << "    {" << image.width() << ", " << image.height() << ", " << image.bytesPerLine()
        << ", static_cast<QImage::Format>(" << int(image.format()) << "), kPixels" << i << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
         "std::span<const IconPixels> WindowIconPixels() { return kIcons; }\n\n"
         "}  // namespace tz::ui\n";
  out.flush();

  QFile file(QString::fromLocal8Bit(argv[1]));
  const QByteArray bytes = text.toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
      !file.flush()) {
    std::fprintf(stderr, "tezuca_icon_pixels: %s: %s\n", argv[1], qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
