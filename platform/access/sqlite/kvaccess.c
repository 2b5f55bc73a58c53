/* SQLite extension that gives the catalogue databases the text semantics of
 * the desktop database the catalogue was written for:
 *   - like(pattern, text[, escape]) with its wildcards: '*' or '%' any run,
 *     '?' or '_' one character, '#' one digit, '[set]', '[a-z]' and '[!set]';
 *     case is ignored for every alphabet;
 *   - the collation KVNOCASE: case-insensitive for every alphabet, used by the
 *     catalogue's text columns, so '=', ORDER BY and LIKE agree.
 * Both ODBC wildcards ('%', '_') and the desktop ones ('*', '?') are accepted,
 * because the module's own SQL uses '%' while hand-written queries use '*'.
 * To match a wildcard character literally, bracket it: '[*]', '[%]', '[#]';
 * an unclosed '[' or a reversed range is an error ("Invalid pattern string").
 * No functions of the desktop database (UCase, IIf, Nz, ...) are added: the
 * module's SQL uses none. Loads into the sqlite3 shell with ".load kvaccess". */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <wctype.h>

static locale_t kv_loc = (locale_t)0;
static int kv_tried = 0;

/* SQLite unloads the library with each connection that loaded it. */
__attribute__((destructor)) static void kv_unload(void) {
  if (kv_loc) freelocale(kv_loc);
  kv_loc = (locale_t)0;
}

static locale_t kv_locale(void) {
  if (!kv_tried) {
    static const char* const names[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8", 0};
    for (int i = 0; names[i] && !kv_loc; ++i) kv_loc = newlocale(LC_CTYPE_MASK, names[i], (locale_t)0);
    kv_tried = 1;
  }
  return kv_loc;
}

/* Case folding: the lower-case form of the character. */
static unsigned kv_fold(unsigned c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  locale_t l = kv_locale();
  if (!l) return c;
  return (unsigned)towlower_l((wint_t)c, l);
}

/* Decodes one UTF-8 character; a malformed byte stands for itself. */
static unsigned kv_next(const unsigned char** pp, const unsigned char* end) {
  const unsigned char* p = *pp;
  unsigned lead = *p++;
  unsigned c = lead;
  int extra = 0;
  if (lead >= 0xF0 && lead < 0xF8) { c = lead & 0x07; extra = 3; }
  else if (lead >= 0xE0 && lead < 0xF0) { c = lead & 0x0F; extra = 2; }
  else if (lead >= 0xC0 && lead < 0xE0) { c = lead & 0x1F; extra = 1; }
  if (p + extra > end) extra = -1;
  for (int i = 0; i < extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) { extra = -1; break; }
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (extra < 0) { *pp = p; return lead; }
  *pp = p + extra;
  return c;
}

/* Decodes and folds a whole text into a code point array (caller frees). */
static unsigned* kv_decode(const unsigned char* s, int n, int* outLen) {
  unsigned* out = (unsigned*)sqlite3_malloc64(sizeof(unsigned) * (sqlite3_uint64)(n + 1));
  int len = 0;
  if (!out) return 0;
  const unsigned char* end = s + n;
  while (s < end) out[len++] = kv_next(&s, end);
  *outLen = len;
  return out;
}

/* Sort weight of a folded character: 'ё' sorts right after 'е', the rest by
 * code point. */
static unsigned kv_weight(unsigned c) {
  if (c == 0x451) return 0x435u * 2u + 1u;
  return c * 2u;
}

static int kv_collate(void* unused, int n1, const void* p1, int n2, const void* p2) {
  (void)unused;
  const unsigned char* a = (const unsigned char*)p1;
  const unsigned char* b = (const unsigned char*)p2;
  const unsigned char* ae = a + n1;
  const unsigned char* be = b + n2;
  while (a < ae && b < be) {
    unsigned ca = kv_weight(kv_fold(kv_next(&a, ae)));
    unsigned cb = kv_weight(kv_fold(kv_next(&b, be)));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a < ae) return 1;
  if (b < be) return -1;
  return 0;
}

enum { KV_MATCH = 1, KV_NOMATCH = 0, KV_BADPATTERN = -1 };

/* Matches a bracket set starting after '['; *pi is moved past the closing
 * ']'. Returns 1 when c is in the set, 0 when not, -1 for a bad pattern. */
static int kv_set(const unsigned* p, int np, int* pi, unsigned c) {
  int i = *pi;
  int negate = 0;
  int found = 0;
  if (i < np && p[i] == '!') { negate = 1; ++i; }
  while (i < np && p[i] != ']') {
    unsigned lo = p[i];
    if (i + 2 < np && p[i + 1] == '-' && p[i + 2] != ']') {
      unsigned hi = p[i + 2];
      if (hi < lo) return KV_BADPATTERN;
      if (c >= lo && c <= hi) found = 1;
      i += 3;
    } else {
      if (c == lo) found = 1;
      ++i;
    }
  }
  if (i >= np) return KV_BADPATTERN;
  *pi = i + 1;
  return negate ? !found : found;
}

/* Checks a pattern for unclosed or reversed brackets, so that a bad pattern
 * fails whatever the text is. */
static int kv_check(const unsigned* p, int np, unsigned esc) {
  for (int i = 0; i < np; ++i) {
    if (esc && p[i] == esc) { ++i; continue; }
    if (p[i] == '[') {
      int j = i + 1;
      if (kv_set(p, np, &j, 0) == KV_BADPATTERN) return KV_BADPATTERN;
      i = j - 1;
    }
  }
  return KV_MATCH;
}

static int kv_match(const unsigned* p, int np, const unsigned* s, int ns, unsigned esc) {
  int pi = 0, si = 0;
  while (pi < np) {
    unsigned pc = p[pi];
    if (esc && pc == esc && pi + 1 < np) {
      if (si >= ns || s[si] != p[pi + 1]) return KV_NOMATCH;
      pi += 2; ++si;
      continue;
    }
    if (pc == '*' || pc == '%') {
      while (pi < np && (p[pi] == '*' || p[pi] == '%')) ++pi;
      if (pi == np) return KV_MATCH;
      for (int k = si; k <= ns; ++k) {
        int r = kv_match(p + pi, np - pi, s + k, ns - k, esc);
        if (r != KV_NOMATCH) return r;
      }
      return KV_NOMATCH;
    }
    if (pc == '[') {
      int j = pi + 1;
      if (j < np && p[j] == ']') { pi = j + 1; continue; } /* "[]": zero-length */
      if (si >= ns) return KV_NOMATCH;
      int r = kv_set(p, np, &j, s[si]);
      if (r != KV_MATCH) return r;
      pi = j; ++si;
      continue;
    }
    if (si >= ns) return KV_NOMATCH;
    if (pc == '?' || pc == '_') { ++pi; ++si; continue; }
    if (pc == '#') {
      if (s[si] < '0' || s[si] > '9') return KV_NOMATCH;
      ++pi; ++si;
      continue;
    }
    if (pc != s[si]) return KV_NOMATCH;
    ++pi; ++si;
  }
  return si == ns ? KV_MATCH : KV_NOMATCH;
}

static void kv_like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
  }
  const unsigned char* pat = sqlite3_value_text(argv[0]);
  int npat = sqlite3_value_bytes(argv[0]);
  const unsigned char* txt = sqlite3_value_text(argv[1]);
  int ntxt = sqlite3_value_bytes(argv[1]);
  unsigned esc = 0;
  if (argc == 3) {
    const unsigned char* e = sqlite3_value_text(argv[2]);
    int ne = sqlite3_value_bytes(argv[2]);
    int len = 0;
    unsigned* ev = kv_decode(e, ne, &len);
    if (!ev) { sqlite3_result_error_nomem(ctx); return; }
    if (len != 1) {
      sqlite3_free(ev);
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
    esc = kv_fold(ev[0]);
    sqlite3_free(ev);
  }
  if (!pat || !txt) { sqlite3_result_null(ctx); return; }
  int np = 0, ns = 0;
  unsigned* p = kv_decode(pat, npat, &np);
  unsigned* s = kv_decode(txt, ntxt, &ns);
  if (!p || !s) {
    sqlite3_free(p);
    sqlite3_free(s);
    sqlite3_result_error_nomem(ctx);
    return;
  }
  for (int i = 0; i < np; ++i) p[i] = kv_fold(p[i]);
  for (int i = 0; i < ns; ++i) s[i] = kv_fold(s[i]);
  int r = kv_check(p, np, esc);
  if (r == KV_MATCH) r = kv_match(p, np, s, ns, esc);
  sqlite3_free(p);
  sqlite3_free(s);
  if (r == KV_BADPATTERN) {
    sqlite3_result_error(ctx, "Invalid pattern string", -1);
    return;
  }
  sqlite3_result_int(ctx, r == KV_MATCH);
}

__attribute__((visibility("default")))
int sqlite3_kvaccess_init(sqlite3* db, char** pzErrMsg, const sqlite3_api_routines* pApi) {
  SQLITE_EXTENSION_INIT2(pApi);
  (void)pzErrMsg;
  int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  int rc = sqlite3_create_function(db, "like", 2, flags, 0, kv_like, 0, 0);
  if (rc == SQLITE_OK) rc = sqlite3_create_function(db, "like", 3, flags, 0, kv_like, 0, 0);
  if (rc == SQLITE_OK) rc = sqlite3_create_collation(db, "KVNOCASE", SQLITE_UTF8, 0, kv_collate);
  return rc;
}
