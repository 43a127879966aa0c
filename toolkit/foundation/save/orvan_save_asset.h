#pragma once
// IOrvanSaveAsset<T>: what the owner of a saved record of type T offers the store.
//
// The owner hands out its record (IGetAttributes), takes a record that was read
// (ISetAttributes), and names the file (ISaveID inside ISubFolder). Load and Save are the
// default operations; Load applies a record that was read and returns the result either way, so
// the owner can fall back to its defaults when loadSuccess is false.
#include <string>

#include "toolkit/foundation/save/data_config.h"
#include "toolkit/foundation/save/load_data_callback.h"
#include "toolkit/foundation/save/orvan_save.h"

namespace orvan {

template <class T>
class IOrvanSaveAsset {
 public:
  virtual ~IOrvanSaveAsset() = default;

  virtual T IGetAttributes() const = 0;
  virtual void ISetAttributes(T record) = 0;
  virtual std::string ISaveID() const = 0;
  virtual std::string ISubFolder() const = 0;

  virtual LoadDataCallback<T> Load() { return Load(OrvanSave::defaultConfig); }
  virtual LoadDataCallback<T> Load(const DataConfig& config) {
    LoadDataCallback<T> result = OrvanSave::LoadData<T>(*this, config);
    if (result.loadSuccess) ISetAttributes(result.data[0]);
    return result;
  }
  virtual void Save() const { OrvanSave::SaveData(*this); }
  virtual void Save(const DataConfig& config) const { OrvanSave::SaveData(*this, config); }
};

}  // namespace orvan
