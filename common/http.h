// The common helpers the program and the modules share, in one include:
//
//   http_request.h  HttpRequest: one request through the COM WinHttpRequest object
//   http_api.h      HttpRequestApi: one request through the flat WinHTTP functions,
//                   numbered failure texts 700-713
//   http_text.h     header lines, cookies (MergeCookies), TextBetween (platform-free)
//   regex_object.h  RegexObject over VBScript.RegExp, exact GBK byte positions
//   codecs.h        GBK / UTF-8 / UTF-16, UrlEncode, UrlUnescape, JsUnescape, Base64
//   md5.h           Md5HexOfText, DigestHex, CryptHash
//   tracker.h       ResolveSongHash
//   threads.h       CallSubPtr, StartThreadArgs, StartThread, ThreadRunning,
//                   IsReadablePtr; latest_worker.h LatestWorker, KillThread (cooperative)
//   utilities.h     OpenFileDlg, FileExists, FileTitle, FileExtension, DelayPumping,
//                   MouseInWindowTick, EmbedAsChild, TextAfterLast
//   online.h        IsOnline (with a test seam)
//   file_name.h     SanitizeFileName (platform-free)
//   com_dispatch.h  ComScope, Variant, Dispatch: late-bound COM automation
#pragma once
#include "common/codecs.h"
#include "common/com_dispatch.h"
#include "common/file_name.h"
#include "common/http_api.h"
#include "common/http_request.h"
#include "common/http_text.h"
#include "common/md5.h"
#include "common/online.h"
#include "common/regex_object.h"
#include "common/threads.h"
#include "common/tracker.h"
#include "common/utilities.h"
