/*
 * Turns errno values and exceptions into short Japanese statements of the cause. NotAFileError
 * puts a kind of file into an error code of a private category; when that code comes back inside a
 * std::system_error, FailureCause knows it by the category and words it by the kind. Codes of the
 * generic and system categories are worded as errno values.
 */
#include "platform/error_cause.h"

#include <sys/stat.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>

namespace tz {
namespace {

// Starts at 1 because an error_code of value 0 tests as no error.
enum class NotAFile { kFifo = 1, kDevice, kSocket };

class NotAFileCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "not a file"; }
  std::string message(int kind) const override {
    switch (static_cast<NotAFile>(kind)) {
      case NotAFile::kFifo: return "a FIFO in the file's place";
      case NotAFile::kDevice: return "a device in the file's place";
      case NotAFile::kSocket: return "a socket in the file's place";
    }
    return "not a regular file";
  }
};

const NotAFileCategory& NotAFileKinds() {
  // Error categories compare by address, so every code must refer to this one object.
  static const NotAFileCategory category;
  return category;
}

Text NotAFileCause(int kind) {
  switch (static_cast<NotAFile>(kind)) {
    case NotAFile::kFifo: return u"ファイルではなくパイプ（FIFO）です";
    case NotAFile::kDevice: return u"ファイルではなく装置です";
    case NotAFile::kSocket: return u"ファイルではなくソケットです";
  }
  return u"通常のファイルではありません";
}

}  // namespace

Text ErrorCause(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return u"アクセスが許可されていません";
    case ENOENT: return u"ファイルまたはフォルダーがありません";
    case EISDIR: return u"ファイルではなくフォルダーです";
    case ENOTDIR: return u"途中のフォルダーがフォルダーではありません";
    case ELOOP: return u"リンクがたどれません";
    case ENAMETOOLONG: return u"名前が長すぎます";
    case EROFS: return u"書き込みのできない場所です";
    case ENOSPC: return u"ディスクに空きがありません";
    case EDQUOT: return u"ディスクの使用量が上限に達しています";
    case EFBIG:
    case EOVERFLOW: return u"ファイルが大きすぎます";
    case EIO: return u"装置との読み書きに失敗しました";
    case ENXIO:
    case ENODEV: return u"装置がありません";
    case EBUSY:
    case ETXTBSY: return u"ほかのプログラムが使用中です";
    case EEXIST: return u"同じ名前のものがすでにあります";
    case EMFILE:
    case ENFILE: return u"開いているファイルが多すぎます";
    case ENOMEM: return u"メモリーが足りません";
    // On Linux EOPNOTSUPP has the same value, so a case of its own would not compile.
    case ENOTSUP: return u"この場所ではできない操作です";
    case EAGAIN:
    case EINTR: return u"一時的にできませんでした";
    case EILSEQ: return u"値をファイルの文字コードで表せません";
    case 0: return u"原因は分かりません";
    default: return u"システムのエラーです（番号 " + DecimalText(error) + u"）";
  }
}

Text FailureCause(const std::exception& failure) {
  if (auto* error = dynamic_cast<const std::system_error*>(&failure)) {
    const std::error_code& code = error->code();
    // The category decides what the number means: 1 is kFifo here but EPERM as an errno value.
    if (code.category() == NotAFileKinds()) return NotAFileCause(code.value());
    // A code of another category, such as a stream's, falls through to the unknown cause.
    if (code.category() == std::generic_category() || code.category() == std::system_category())
      return ErrorCause(code.value());
  }
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return ErrorCause(ENOMEM);
  // Thrown when a string or vector would grow past its maximum size.
  if (dynamic_cast<const std::length_error*>(&failure)) return ErrorCause(EFBIG);
  return ErrorCause(0);
}

std::error_code NotAFileError(mode_t mode) {
  // Whatever is neither FIFO nor socket counts as a device, so the caller must rule out regular
  // files and folders first.
  NotAFile kind = S_ISFIFO(mode)   ? NotAFile::kFifo
                  : S_ISSOCK(mode) ? NotAFile::kSocket
                                   : NotAFile::kDevice;
  return {static_cast<int>(kind), NotAFileKinds()};
}

}  // namespace tz
