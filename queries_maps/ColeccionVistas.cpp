/*
 * Keeps a map's views in a plain list searched from the front by key, so lookups, additions and
 * removals all go through indexOf and its comparison that ignores case. Item, Add and Remove turn
 * a wrong key into a run-time error, while Buscar answers with null.
 */
#include "queries_maps/ColeccionVistas.h"

#include "platform/base/run_time_error.h"
#include "queries_maps/claseVistas.h"

namespace {
const QString kSource = QStringLiteral("ColVistas");
}

ColeccionVistas::ColeccionVistas() = default;
ColeccionVistas::~ColeccionVistas() { Clear(); }

int ColeccionVistas::indexOf(const QString& clave) const {
  for (int i = 0; i < items_.size(); ++i)
    if (items_[i].first.compare(clave, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool ColeccionVistas::Contiene(const QString& clave) const { return indexOf(clave) >= 0; }

claseVistas* ColeccionVistas::Buscar(const QString& clave) const {
  const int i = indexOf(clave);
  return i < 0 ? nullptr : items_[i].second.get();
}

claseVistas& ColeccionVistas::Item(const QString& clave) const {
  claseVistas* v = Buscar(clave);
  if (!v) throw RunTimeError(5, kSource, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
  return *v;
}

// The key is checked before the view is moved in, so a refused Add leaves the list as it was:
// "rerazer" is refused when "Rerazer" is there.
void ColeccionVistas::Add(std::unique_ptr<claseVistas> vista, const QString& clave) {
  if (Contiene(clave))
    throw RunTimeError(457, kSource,
                       QStringLiteral("Esta clave ya está asociada con un elemento de esta colección"));
  items_.append({clave, std::shared_ptr<claseVistas>(std::move(vista))});
}

void ColeccionVistas::Remove(const QString& clave) {
  const int i = indexOf(clave);
  if (i < 0) throw RunTimeError(5, kSource, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
  items_.removeAt(i);
}

void ColeccionVistas::Clear() {
  while (!items_.isEmpty()) items_.removeLast();
}
