/*
 * Turns the plot criteria into an SQL condition with bound values and into a Spanish sentence.
 * Both builders call Lee, which checks the chosen criteria against the lists and returns up to
 * three parts, each with its SQL, value and wording, plus the first failure. A failure makes the
 * condition builder return only the refusal, while the sentence builder shows whatever parts were
 * read. Nothing is kept between calls.
 */
#include "queries_maps/CriteriosParcelas.h"

#include <optional>

#include "core/Validacion.h"

namespace CriteriosParcelas {

namespace {

// One part of the sentence and of the condition, read once for both.
struct Parte {
  bool escrita = false;  // all its pieces are given and match their lists
  QString texto;         // SQL with its "?"
  QVariant valor;
  QString descripcion;  // what the sentence shows
};

struct Lectura {
  Parte especie, criterio, morfologico;
  Fallo fallo = Fallo::Ninguno;
};

std::optional<double> numero(const QString& texto) {
  return formato::LeeNumero(texto.trimmed(), SeparadoresRegionales());
}

Lectura Lee(const Criterios& c, const Listas& l) {
  Lectura r;
  // The first failure wins, in the order species, criterion, morphological criterion; the later
  // parts are still read, so the sentence can show them.
  auto falla = [&r](Fallo f) {
    if (r.fallo == Fallo::Ninguno) r.fallo = f;
  };

  if (Elegido(c.especie)) {
    const auto& nombres = c.cientifico ? l.especiesCientifico : l.especiesVulgar;
    if (const auto it = nombres.constFind(c.especie); it != nombres.constEnd()) {
      r.especie = {true, QStringLiteral("especieparcela.especie=?"), *it, c.especie};
    } else {
      falla(Fallo::Especie);
    }
  }

  // An incomplete trio is skipped without a failure, so a criterion and comparison still waiting
  // for their value do not refuse the query.
  if (Elegido(c.criterio) && Elegido(c.comparacion1) && Elegido(c.valor)) {
    const auto it = l.criterios.constFind(c.criterio);
    const std::optional<double> v = numero(c.valor);
    if (it == l.criterios.constEnd()) {
      falla(Fallo::Criterio);
    } else if (!l.comparaciones.contains(c.comparacion1)) {
      falla(Fallo::Comparacion1);
    } else if (!v) {
      falla(Fallo::Valor);
    } else {
      // The expression and the comparison become SQL text, which is why both had to match a list
      // first. For an expression X, ">=" and "12", the part is "X >= ?" with 12.0 bound, while the
      // sentence keeps the number as typed.
      r.criterio = {true, *it + u' ' + c.comparacion1 + QStringLiteral(" ?"), *v,
                    c.criterio + u' ' + c.comparacion1 + u' ' + c.valor};
    }
  }

  if (Elegido(c.criterioMorf) && Elegido(c.comparacion2) && Elegido(c.valorMorf)) {
    const auto it = l.criteriosMorf.constFind(c.criterioMorf);
    if (it == l.criteriosMorf.constEnd()) {
      falla(Fallo::CriterioMorf);
    } else if (!l.comparaciones.contains(c.comparacion2)) {
      // The kind of criterion must agree with the visible box: table "0" needs the number box, any
      // other table needs a label.
      falla(Fallo::Comparacion2);
    } else if ((it->tabla == QLatin1String("0")) != c.morfNumerica) {
      falla(Fallo::ValorMorf);
    } else {
      const QString sql = it->abreviatura + u' ' + c.comparacion2 + QStringLiteral(" ?");
      const QString frase = c.criterioMorf + u' ' + c.comparacion2 + u' ' + c.valorMorf;
      if (c.morfNumerica) {
        if (const std::optional<double> v = numero(c.valorMorf))
          r.morfologico = {true, sql, *v, frase};
        else
          falla(Fallo::NumeroMorf);
      } else {
        // An unknown table yields an empty hash, so the label is then refused like one that is not
        // in its list.
        const QHash<QString, QString> codigos = l.codigos.value(it->tabla);
        if (const auto cod = codigos.constFind(c.valorMorf); cod != codigos.constEnd())
          r.morfologico = {true, sql, *cod, frase};
        else
          falla(Fallo::ValorMorf);
      }
    }
  }
  return r;
}

QString mensajeDe(Fallo f) {
  switch (f) {
    case Fallo::Ninguno: return {};
    case Fallo::Especie: return QStringLiteral("La especie indicada no está en la lista de especies.");
    case Fallo::Criterio: return QStringLiteral("El criterio indicado no está en la lista de criterios.");
    case Fallo::Comparacion1:
    case Fallo::Comparacion2:
      return QStringLiteral("La comparación indicada no está en la lista de comparaciones.");
    case Fallo::Valor:
    case Fallo::NumeroMorf: return QStringLiteral("No es un valor numérico");
    case Fallo::CriterioMorf:
      return QStringLiteral("El criterio morfológico indicado no está en la lista de criterios.");
    case Fallo::ValorMorf:
      return QStringLiteral("El valor indicado no está en la lista del criterio morfológico.");
  }
  // Reached only by a value outside the enumeration.
  return {};
}

}  // namespace

// Only the empty text and one single blank count as not chosen; two blanks are chosen and go on to
// the list checks.
bool Elegido(const QString& texto) { return !texto.isEmpty() && texto != QLatin1String(" "); }

Resultado ConstruyeCondicion(const Criterios& c, const Listas& l) {
  const Lectura lectura = Lee(c, l);
  Resultado r;
  if (lectura.fallo != Fallo::Ninguno) {
    r.fallo = lectura.fallo;
    r.mensaje = mensajeDe(lectura.fallo);
    return r;
  }
  for (const Parte* p : {&lectura.especie, &lectura.criterio, &lectura.morfologico}) {
    if (!p->escrita) continue;
    // The first written part opens the bracket and later ones add AND, giving for instance
    // "(especieparcela.especie=? AND X > ?)". Values are appended in the same pass, which keeps
    // them in the order of their "?".
    r.condicion.texto += r.condicion.texto.isEmpty() ? QStringLiteral("(") : QStringLiteral(" AND ");
    r.condicion.texto += p->texto;
    r.condicion.valores.append(p->valor);
  }
  if (!r.condicion.texto.isEmpty()) r.condicion.texto += u')';
  return r;
}

QString DescribeConsulta(const Criterios& c, const Listas& l) {
  const Lectura lectura = Lee(c, l);
  QString s = QStringLiteral("PARCELAS con ESPECIE = ") +
              (lectura.especie.escrita ? lectura.especie.descripcion : QStringLiteral("TODAS"));
  for (const Parte* p : {&lectura.criterio, &lectura.morfologico})
    if (p->escrita) s += QStringLiteral(" y ") + p->descripcion;
  return s;
}

}  // namespace CriteriosParcelas
