/*
 * Rewrites a Jet SQL text as SQLite text in passes over one token list. Tokenizing already turns
 * quoted texts, bracketed names and dates into their SQLite spelling, so later passes copy those
 * tokens as they stand. The keyword pass then swaps single tokens in place, the collation pass
 * inserts COLLATE JET, and last the tokens become a tree of parentheses that is printed with each
 * run of & folded into one call. The order matters: the collation pass looks for & tokens, which
 * printing removes, and both need the Jet function names already replaced. A row count from TOP
 * waits until the end, where it becomes LIMIT.
 */
#include "platform/ado/jet_sql.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <vector>

#include "platform/base/run_time_error.h"

namespace jetsql {
namespace {

// Space is a kind of its own because the output is the tokens joined again: without it, words
// would run together.
enum class Kind { Space, Text, Word, Name, Number, Symbol, Open, Close, Comma, Semicolon };

struct Token {
  Kind kind;
  QString text;
};

// Doubles the quotes inside, so O'Brien becomes 'O''Brien'.
QString sqlString(const QString& s) {
  QString out = s;
  out.replace('\'', QLatin1String("''"));
  return '\'' + out + '\'';
}

QString sqlName(const QString& s) {
  QString out = s;
  out.replace('"', QLatin1String("\"\""));
  return '"' + out + '"';
}

// #m/d/yyyy#, #yyyy-mm-dd#, each with an optional time (24 h or AM/PM), as the stored date text.
QString dateLiteral(const QString& body) {
  // Month comes first, as in #m/d/yyyy#, so 1/5/95 is the fifth of January.
  static const QRegularExpression us(
      QStringLiteral(R"(^\s*(\d{1,2})[/-](\d{1,2})[/-](\d{2,4})(?:\s+(.*))?$)"));
  static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]+(.*))?$)"));
  static const QRegularExpression timeOnly(QStringLiteral(R"(^\s*(\d{1,2}:.*)$)"));
  // Minutes and seconds may be absent; their captures are then empty and toInt gives 0, so "5 PM"
  // reads as 17:00:00.
  static const QRegularExpression clock(
      QStringLiteral(R"(^\s*(\d{1,2})(?::(\d{1,2}))?(?::(\d{1,2}))?\s*([AaPp][Mm])?\s*$)"));
  // Day zero of Jet's dates, kept when the literal holds only a time: #14:30# becomes '1899-12-30
  // 14:30:00'.
  int y = 1899, m = 12, d = 30;
  QString timeText;
  QRegularExpressionMatch mm;
  if ((mm = iso.match(body)).hasMatch()) {
    y = mm.captured(1).toInt();
    m = mm.captured(2).toInt();
    d = mm.captured(3).toInt();
    timeText = mm.captured(4);
  } else if ((mm = us.match(body)).hasMatch()) {
    m = mm.captured(1).toInt();
    d = mm.captured(2).toInt();
    y = mm.captured(3).toInt();
    // Two-digit years split at 30: 29 is 2029 and 30 is 1930. The test is on the digits written,
    // so 0095 stays year 95 and is refused below.
    if (mm.captured(3).size() <= 2) y += y < 30 ? 2000 : 1900;
    timeText = mm.captured(4);
  } else if ((mm = timeOnly.match(body)).hasMatch()) {
    timeText = mm.captured(1);
  } else {
    throw RunTimeError(
        3075, QStringLiteral("Motor de base de datos"),
        QStringLiteral("Error de sintaxis en la fecha de la expresión de consulta '#%1#'.").arg(body));
  }
  int h = 0, mi = 0, s = 0;
  // A date without a time keeps midnight.
  if (!timeText.trimmed().isEmpty()) {
    const QRegularExpressionMatch t = clock.match(timeText);
    if (!t.hasMatch())
      throw RunTimeError(
          3075, QStringLiteral("Motor de base de datos"),
          QStringLiteral("Error de sintaxis en la fecha de la expresión de consulta '#%1#'.").arg(body));
    h = t.captured(1).toInt();
    mi = t.captured(2).toInt();
    s = t.captured(3).toInt();
    const QString ampm = t.captured(4).toUpper();
    // 12 PM stays 12 and 12 AM becomes 0; other PM hours below 12 move up by 12.
    if (ampm == "PM" && h < 12) h += 12;
    if (ampm == "AM" && h == 12) h = 0;
  }
  const QDate date(y, m, d);
  const QTime time(h, mi, s);
  // The patterns check only the shape; impossible values such as month 13 or minute 75 are caught
  // here. Years below 100 lie before the first date Jet allows.
  if (!date.isValid() || !time.isValid() || y < 100)
    throw RunTimeError(
        3075, QStringLiteral("Motor de base de datos"),
        QStringLiteral("Error de sintaxis en la fecha de la expresión de consulta '#%1#'.").arg(body));
  // Fixed widths with leading zeros make these texts sort in date order and match stored date
  // texts character by character. #1/5/95 3:07 PM# gives '1995-01-05 15:07:00'.
  return sqlString(QStringLiteral("%1-%2-%3 %4")
                       .arg(y, 4, 10, QChar('0'))
                       .arg(m, 2, 10, QChar('0'))
                       .arg(d, 2, 10, QChar('0'))
                       .arg(time.toString(QStringLiteral("HH:mm:ss"))));
}

// Every character from 0x80 up counts, so unbracketed names with accents or ñ stay in one piece.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c.unicode() >= 0x80; }

// Throws what dateLiteral throws; other malformed input still yields tokens.
std::vector<Token> tokenize(const QString& sql) {
  std::vector<Token> out;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  // A '#' after a value is a symbol; after an operator word (Between #1/1/95# And ...) a date.
  auto previousIsValue = [&out]() {
    static const char* const operators[] = {"AND",    "OR",   "NOT",  "XOR",  "BETWEEN", "LIKE",
                                            "IN",     "IS",   "MOD",  "ON",   "WHERE",   "HAVING",
                                            "SELECT", "WHEN", "THEN", "ELSE", "BY"};
    // Looks back past blanks to the last solid token. With none, or after an operator symbol,
    // comma or opening parenthesis, the answer is false and # starts a date.
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
      if (it->kind == Kind::Space) continue;
      if (it->kind == Kind::Word)
        for (const char* w : operators)
          if (it->text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return false;
      return it->kind == Kind::Word || it->kind == Kind::Name || it->kind == Kind::Number ||
             it->kind == Kind::Text || it->kind == Kind::Close;
    }
    return false;
  };
  while (i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      qsizetype j = i;
      while (j < n && sql[j].isSpace()) ++j;
      // A whole run of blanks or line breaks becomes one token, so at most one Space stands
      // between two solid tokens.
      out.push_back({Kind::Space, QStringLiteral(" ")});
      i = j;
    } else if (c == '\'' || c == '"') {
      // Jet reads both quotes as text delimiters; a doubled quote stands for itself.
      QString body;
      qsizetype j = i + 1;
      // "a""b'c" collects a"b'c and is stored as 'a"b''c'. Without a closing quote the text runs
      // to the end of the SQL.
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            body += c;
            j += 2;
            continue;
          }
          break;
        }
        body += sql[j++];
      }
      out.push_back({Kind::Text, sqlString(body)});
      i = j + 1;
    } else if (c == '[') {
      // A missing ] makes the rest of the SQL the name.
      const qsizetype j = sql.indexOf(']', i + 1);
      const qsizetype end = j < 0 ? n : j;
      out.push_back({Kind::Name, sqlName(sql.mid(i + 1, end - i - 1))});
      i = end + 1;
    } else if (c == '#' && !previousIsValue()) {
      const qsizetype j = sql.indexOf('#', i + 1);
      // With no second # there is no date to read, and the sign passes through as a symbol.
      if (j < 0) {
        out.push_back({Kind::Symbol, QStringLiteral("#")});
        ++i;
      } else {
        out.push_back({Kind::Text, dateLiteral(sql.mid(i + 1, j - i - 1))});
        i = j + 1;
      }
    } else if (c.isDigit() || (c == '.' && i + 1 < n && sql[i + 1].isDigit())) {
      qsizetype j = i;
      while (j < n && (sql[j].isDigit() || sql[j] == '.')) ++j;
      // The exponent is taken only if a digit follows: 2e5 is one number, while in 2em the e
      // begins a word.
      if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
        qsizetype k = j + 1;
        if (k < n && (sql[k] == '+' || sql[k] == '-')) ++k;
        if (k < n && sql[k].isDigit()) {
          j = k;
          while (j < n && sql[j].isDigit()) ++j;
        }
      }
      out.push_back({Kind::Number, sql.mid(i, j - i)});
      i = j;
    } else if (isWordChar(c)) {
      qsizetype j = i;
      while (j < n && isWordChar(sql[j])) ++j;
      out.push_back({Kind::Word, sql.mid(i, j - i)});
      i = j;
    } else if (c == '(') {
      out.push_back({Kind::Open, QStringLiteral("(")});
      ++i;
    } else if (c == ')') {
      out.push_back({Kind::Close, QStringLiteral(")")});
      ++i;
    } else if (c == ',') {
      out.push_back({Kind::Comma, QStringLiteral(",")});
      ++i;
    } else if (c == ';') {
      out.push_back({Kind::Semicolon, QStringLiteral(";")});
      ++i;
    } else {
      // Two-character operators stay together.
      const QString two = sql.mid(i, 2);
      if (two == "<>" || two == "<=" || two == ">=" || two == "!=") {
        out.push_back({Kind::Symbol, two});
        i += 2;
      } else {
        out.push_back({Kind::Symbol, QString(c)});
        ++i;
      }
    }
  }
  return out;
}

// The kind is tested first, so a bracketed name such as [Select] or a quoted text is not mistaken
// for a keyword.
bool wordIs(const Token& t, const char* w) {
  return t.kind == Kind::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// Returns the size of the list when nothing solid follows, so callers must check the bound before
// indexing.
qsizetype nextSolid(const std::vector<Token>& t, qsizetype i) {
  while (i < static_cast<qsizetype>(t.size()) && t[i].kind == Kind::Space) ++i;
  return i;
}

// Words that end an operand of &: what binds more loosely than concatenation, and clause words.
bool endsOperand(const Token& t) {
  if (t.kind == Kind::Comma || t.kind == Kind::Semicolon) return true;
  // Arithmetic signs are absent because they bind tighter than &: a & b + c becomes a
  // concatenation of a and b + c.
  if (t.kind == Kind::Symbol)
    return t.text == "=" || t.text == "<>" || t.text == "<" || t.text == ">" || t.text == "<=" ||
           t.text == ">=" || t.text == "!=";
  if (t.kind != Kind::Word) return false;
  // COLLATE is here for two reasons. Walking back from an inserted JET stops at it, so an operand
  // is not marked twice; and when printing, a & b COLLATE JET closes the call before COLLATE
  // instead of swallowing it.
  static const char* const words[] = {
      "SELECT", "FROM",  "WHERE", "AND",     "OR",    "NOT",   "XOR",   "AS",  "ON",
      "JOIN",   "INNER", "LEFT",  "RIGHT",   "OUTER", "ORDER", "GROUP", "BY",  "HAVING",
      "ASC",    "DESC",  "LIKE",  "BETWEEN", "IN",    "IS",    "UNION", "ALL", "DISTINCT",
      "THEN",   "ELSE",  "WHEN",  "END",     "CASE",  "LIMIT", "EQV",   "IMP", "COLLATE"};
  for (const char* w : words)
    if (wordIs(t, w)) return true;
  return false;
}

bool isComparison(const Token& t) {
  return t.kind == Kind::Symbol && (t.text == "=" || t.text == "<>" || t.text == "<" || t.text == ">" ||
                                    t.text == "<=" || t.text == ">=" || t.text == "!=");
}

// Whether the operand that ends at token last (walking back to where it starts) is an expression
// that SQLite would compare without the column's collation: a call or group, or a concatenation.
bool needsCollation(const std::vector<Token>& t, qsizetype last) {
  // Callers pass -1 when nothing solid stands before the position.
  if (last < 0 || last >= static_cast<qsizetype>(t.size())) return false;
  if (t[last].kind == Kind::Close) return true;
  int depth = 0;
  // Walks backwards, so a closing parenthesis raises the depth and an opening one lowers it. Below
  // zero, the walk has reached the start of the enclosing group. Inner groups are skipped, since
  // an & inside them does not make this operand a concatenation.
  for (qsizetype i = last; i >= 0; --i) {
    const Token& tok = t[i];
    if (tok.kind == Kind::Close) ++depth;
    if (tok.kind == Kind::Open && --depth < 0) return false;
    if (depth > 0) continue;
    if (tok.kind == Kind::Symbol && tok.text == "&") return true;
    if (endsOperand(tok) || isComparison(tok)) return false;
  }
  return false;
}

// The last solid token of the operand that starts at first, or -1.
qsizetype operandEnd(const std::vector<Token>& t, qsizetype first) {
  int depth = 0;
  qsizetype last = -1;
  // The first token is not tested as an end, and blanks do not move the result. An unclosed group,
  // or a start past the end of the list, gives -1.
  for (qsizetype i = first; i < static_cast<qsizetype>(t.size()); ++i) {
    const Token& tok = t[i];
    if (tok.kind == Kind::Open) ++depth;
    if (tok.kind == Kind::Close) {
      if (depth == 0) break;  // the end of the group the operand stands in
      --depth;
    }
    if (depth == 0 && i > first && (endsOperand(tok) || isComparison(tok))) break;
    if (tok.kind != Kind::Space) last = i;
  }
  return depth == 0 ? last : -1;
}

// Jet compares and sorts every text ignoring letter case, in Spanish order; SQLite does so only
// where a column brings its collation. Calls, groups and concatenations get it explicitly where
// they are compared or sorted (and in aliased select items, so that DISTINCT and ORDER BY 1
// follow). Numbers compare the same with or without it.
void collateExpressions(std::vector<Token>& t) {
  enum class Clause { Other, Select, Order };
  // A stack with one entry per open parenthesis. In ORDER BY Left(a, 2), b the comma inside the
  // call sees Other on top and is not taken for the end of a sort term.
  std::vector<Clause> clause{Clause::Other};
  const std::vector<Token> collate{{Kind::Space, QStringLiteral(" ")},
                                   {Kind::Word, QStringLiteral("COLLATE")},
                                   {Kind::Space, QStringLiteral(" ")},
                                   {Kind::Word, QStringLiteral("JET")}};
  auto previousSolid = [&t](qsizetype i) {
    for (--i; i >= 0 && t[i].kind == Kind::Space; --i) {
    }
    return i;
  };
  // Inserts after token at; returns how many tokens went in before position i.
  auto insertAfter = [&](qsizetype at, qsizetype i) -> qsizetype {
    // This may move the vector's storage, so references to tokens taken earlier are invalid
    // afterwards.
    t.insert(t.begin() + at + 1, collate.begin(), collate.end());
    return at < i ? static_cast<qsizetype>(collate.size()) : 0;
  };
  for (qsizetype i = 0; i < static_cast<qsizetype>(t.size()); ++i) {
    const Token& tok = t[i];
    // Order stands for GROUP BY as well as ORDER BY. The mark goes before the ending token:
    // Left(n, 1) DESC ends up as jet_left(n, 1) COLLATE JET DESC.
    const bool endsOrderTerm = clause.back() == Clause::Order &&
                               (tok.kind == Kind::Comma || tok.kind == Kind::Semicolon ||
                                tok.kind == Kind::Close || wordIs(tok, "ASC") || wordIs(tok, "DESC") ||
                                wordIs(tok, "HAVING") || wordIs(tok, "LIMIT") || wordIs(tok, "UNION"));
    const bool endsAliasedItem = clause.back() == Clause::Select && wordIs(tok, "AS");
    if (endsOrderTerm || endsAliasedItem) {
      const qsizetype p = previousSolid(i);
      // The position moves on by the inserted tokens, so it still points at the token that ended
      // the term.
      if (needsCollation(t, p)) i += insertAfter(p, i);
    } else if (isComparison(tok)) {
      // One explicit COLLATE decides the whole comparison in SQLite, so the right side is examined
      // only when the left needs none. In Name = Left(x, 3) the right side gets it.
      const qsizetype p = previousSolid(i);
      if (needsCollation(t, p)) {
        i += insertAfter(p, i);
      } else {
        const qsizetype first = nextSolid(t, i + 1);
        const qsizetype last = operandEnd(t, first);
        // This insertion lies after the current position, which therefore stays put.
        if (last >= first && needsCollation(t, last)) insertAfter(last, i);
      }
    }
    // Read again, because an insertion may have moved both the storage and the position.
    const Token& cur = t[i];
    if (cur.kind == Kind::Open) {
      clause.push_back(Clause::Other);
    } else if (cur.kind == Kind::Close) {
      // The base entry is kept even when the text has too many closing parentheses, so back()
      // stays valid.
      if (clause.size() > 1) clause.pop_back();
    } else if (wordIs(cur, "SELECT")) {
      clause.back() = Clause::Select;
    } else if (wordIs(cur, "BY")) {
      const qsizetype p = previousSolid(i);
      // The word before BY is checked so that only these two clauses start sort terms.
      if (p >= 0 && (wordIs(t[p], "ORDER") || wordIs(t[p], "GROUP"))) clause.back() = Clause::Order;
    } else if (wordIs(cur, "FROM") || wordIs(cur, "WHERE") || wordIs(cur, "HAVING") || wordIs(cur, "LIMIT") ||
               wordIs(cur, "UNION")) {
      clause.back() = Clause::Other;
    }
  }
  // A term that ends the text.
  if (clause.back() == Clause::Order) {
    qsizetype p = previousSolid(static_cast<qsizetype>(t.size()));
    while (p >= 0 && t[p].kind == Kind::Semicolon) p = previousSolid(p);
    // If a closing semicolon already had the term marked, this position holds JET and nothing is
    // added again.
    if (needsCollation(t, p)) insertAfter(p, static_cast<qsizetype>(t.size()));
  }
}

// Either a leaf or a group. The parentheses themselves are not stored; printing writes them back.
struct Node {
  Token token;                 // for leaves
  std::vector<Node> children;  // for a parenthesised group: its inside
  bool group = false;
};

// The position is shared through the recursion: an inner call leaves it just past its closing
// parenthesis, where the caller goes on. A group left open ends with the text, and an unmatched
// closing parenthesis at the top level stays as a leaf.
std::vector<Node> buildTree(const std::vector<Token>& t, size_t& i, int depth) {
  std::vector<Node> nodes;
  while (i < t.size()) {
    if (t[i].kind == Kind::Open) {
      ++i;
      Node g;
      g.group = true;
      g.children = buildTree(t, i, depth + 1);
      nodes.push_back(std::move(g));
    } else if (t[i].kind == Kind::Close && depth > 0) {
      ++i;
      return nodes;
    } else {
      nodes.push_back(Node{t[i++], {}, false});
    }
  }
  return nodes;
}

void flatten(const std::vector<Node>& nodes, QString& out);

bool isAmp(const Node& n) { return !n.group && n.token.kind == Kind::Symbol && n.token.text == "&"; }

// a & b & c inside one operand run becomes jet_concat(a, b, c).
void flatten(const std::vector<Node>& nodes, QString& out) {
  // Cuts the nodes into runs at the tokens that end an operand. WHERE a & "x" & b = c prints as
  // WHERE jet_concat(a , 'x' , b) = c.
  size_t i = 0;
  while (i < nodes.size()) {
    size_t end = i;
    bool hasAmp = false;
    // A group does not end a run, so a call's name and its arguments stay together.
    while (end < nodes.size() && (nodes[end].group || !endsOperand(nodes[end].token))) {
      hasAmp = hasAmp || isAmp(nodes[end]);
      ++end;
    }
    if (!hasAmp) {
      for (size_t k = i; k < end; ++k) {
        if (nodes[k].group) {
          out += '(';
          flatten(nodes[k].children, out);
          out += ')';
        } else {
          out += nodes[k].token.text;
        }
      }
    } else {
      // Keep leading and trailing blanks outside the call.
      size_t b = i, e = end;
      while (b < e && !nodes[b].group && nodes[b].token.kind == Kind::Space) out += nodes[b++].token.text;
      size_t trailing = e;
      while (trailing > b && !nodes[trailing - 1].group && nodes[trailing - 1].token.kind == Kind::Space)
        --trailing;
      out += QStringLiteral("jet_concat(");
      // Groups are printed recursively, so (a & b) & c becomes jet_concat((jet_concat(a , b)) ,
      // c).
      for (size_t k = b; k < trailing; ++k) {
        if (isAmp(nodes[k])) {
          out += ',';
        } else if (nodes[k].group) {
          out += '(';
          flatten(nodes[k].children, out);
          out += ')';
        } else {
          out += nodes[k].token.text;
        }
      }
      out += ')';
      for (size_t k = trailing; k < e; ++k) out += nodes[k].token.text;
    }
    // The token that ended the run is copied unchanged, between the two runs.
    if (end < nodes.size()) out += nodes[end].token.text;
    i = end + 1;
  }
}

// Whether the word at i is a name, not a constant: after "." (a field of a table) or AS.
bool isName(const std::vector<Token>& t, qsizetype i) {
  for (qsizetype k = i - 1; k >= 0; --k)
    if (t[k].kind != Kind::Space)
      return (t[k].kind == Kind::Symbol && t[k].text == QLatin1String(".")) || wordIs(t[k], "AS");
  return false;
}

}  // namespace

QString toSqlite(const QString& jet) {
  std::vector<Token> t = tokenize(jet);
  QString limit;
  int depth = 0;
  // Tokens are replaced or emptied here but not added or removed, so positions found ahead stay
  // valid.
  for (qsizetype i = 0; i < static_cast<qsizetype>(t.size()); ++i) {
    Token& tok = t[i];
    if (tok.kind == Kind::Open) ++depth;
    if (tok.kind == Kind::Close) --depth;
    // Jet divides whole numbers into a real one; SQLite would cut the quotient.
    // Comments (/* */) stay as they are.
    auto star = [&t](qsizetype k) {
      // Positions off either end count as no star, so a division sign at the edge of the text is
      // handled.
      return k >= 0 && k < static_cast<qsizetype>(t.size()) && t[k].kind == Kind::Symbol &&
             t[k].text == QLatin1String("*");
    };
    if (tok.kind == Kind::Symbol && tok.text == QLatin1String("/") && !star(i - 1) && !star(i + 1))
      tok.text = QStringLiteral("* 1.0 /");
    if (tok.kind != Kind::Word) continue;
    const qsizetype next = nextSolid(t, i + 1);
    // A blank before the parenthesis is allowed. This tells the function Left(a, 2) from LEFT
    // JOIN, which must stay a keyword.
    const bool call = next < static_cast<qsizetype>(t.size()) && t[next].kind == Kind::Open;
    if (wordIs(tok, "DISTINCTROW")) {
      // Every query of the program that uses it selects fields of all its tables, where Jet
      // returns every row, as a plain SELECT does.
      tok = {Kind::Space, QString()};
      // Drops the following blank too, leaving a single one between SELECT and the first field.
      if (next < static_cast<qsizetype>(t.size()) && next > i + 1) t[i + 1].text.clear();
    } else if (wordIs(tok, "TRUE") || (!isName(t, i) && wordIs(tok, "YES"))) {
      // Jet's True is -1, so a test such as Flag = True matches the stored value.
      tok = {Kind::Number, QStringLiteral("-1")};
    } else if (wordIs(tok, "FALSE") || (!isName(t, i) && wordIs(tok, "NO"))) {
      tok = {Kind::Number, QStringLiteral("0")};
    } else if (wordIs(tok, "MOD")) {
      tok = {Kind::Symbol, QStringLiteral("%")};
    } else if (wordIs(tok, "TOP") && depth == 0 && next < static_cast<qsizetype>(t.size()) &&
               t[next].kind == Kind::Number) {
      // Only a TOP outside parentheses followed by a number is taken. Its tokens are emptied and
      // the count moves to the end of the statement.
      limit = t[next].text;
      tok.text.clear();
      t[next].text.clear();
    } else if (call) {
      // Renaming also keeps the later passes right: LEFT and RIGHT are in the list of words that
      // end an operand, so an unrenamed Left(a, 1) & b would be cut at its own name.
      static const char* const renamed[] = {"LEFT",  "RIGHT", "TRIM",   "LTRIM",
                                            "RTRIM", "ROUND", "ISNULL", "INSTR"};
      for (const char* w : renamed)
        if (wordIs(tok, w)) tok.text = QStringLiteral("jet_") + tok.text.toLower();
    }
  }
  collateExpressions(t);
  size_t pos = 0;
  const std::vector<Node> tree = buildTree(t, pos, 0);
  QString out;
  flatten(tree, out);
  if (!limit.isEmpty()) {
    // LIMIT goes after ORDER BY, before a closing semicolon.
    qsizetype end = out.size();
    while (end > 0 && (out[end - 1].isSpace() || out[end - 1] == ';')) --end;
    // The blanks and semicolons at the end are cut and not put back: SELECT TOP 3 a FROM t; ends
    // in FROM t LIMIT 3.
    out = out.left(end) + QStringLiteral(" LIMIT ") + limit;
  }
  return out;
}

}  // namespace jetsql
