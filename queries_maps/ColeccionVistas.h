#pragma once

#include <QString>
#include <QVector>
#include <memory>
#include <utility>

class claseVistas;

// The keyed collection of a map's views, in the order they were added; keys ignore letter case.
// Adding a key that is there and asking for or removing one that is not raise run-time errors.
class ColeccionVistas {
 public:
  ColeccionVistas();
  ~ColeccionVistas();

  int Count() const { return items_.size(); }
  bool Contiene(const QString& clave) const;
  claseVistas& Item(const QString& clave) const;
  // Null when there is no view under the key.
  claseVistas* Buscar(const QString& clave) const;
  void Add(std::unique_ptr<claseVistas> vista, const QString& clave);
  void Remove(const QString& clave);
  // Removes the views one by one, last first.
  void Clear();

 private:
  int indexOf(const QString& clave) const;
  QVector<std::pair<QString, std::shared_ptr<claseVistas>>> items_;
};
