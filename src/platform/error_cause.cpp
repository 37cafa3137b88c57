#include "platform/error_cause.h"

#include <cerrno>

namespace tz {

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
    case ENOTSUP: return u"この場所ではできない操作です";
    case EAGAIN:
    case EINTR: return u"一時的にできませんでした";
    case 0: return u"原因は分かりません";
    default: return u"システムのエラーです（番号 " + DecimalText(error) + u"）";
  }
}

}  // namespace tz
