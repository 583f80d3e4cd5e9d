// DataReader: reads a data asset file ({"kind": "data", "type": …, "fields": {…}}) into a new instance of its
// registered data type. Data may point at templates, assets and other data, never at scene objects.
#pragma once

#include <memory>
#include <string>

#include <snoot/reflect.h>

namespace snoot::internal {

class LibraryCore;
struct Problem;

class DataReader final : public ReadContext {
  public:
    DataReader(LibraryCore& core, std::string file) : _core(core), _file(std::move(file)) {}

    // False with ErrorLine() set; on success `type` and `data` hold the type and the filled instance.
    bool Read(const Json& doc, const TypeInfo*& type, std::shared_ptr<void>& data);
    const std::string& ErrorLine() const { return _error; }

    void Error(const std::string& message) override;
    void ObjectRef(const std::string& path, std::function<void(GameObject*)> set) override;
    void ComponentRef(const std::string& path, std::string_view typeName,
                      std::function<bool(GameObject&)> set) override;
    const Template* TemplateFile(const std::string& file) override;
    const void* AssetFile(std::string_view kind, const std::string& file) override;
    const void* DataFile(std::string_view kind, std::string_view typeName, const std::string& file) override;

  private:
    std::string Place() const;
    void Report(const Problem& problem);

    LibraryCore& _core;
    std::string _file;
    std::string _typeName;
    std::string _field;
    std::string _error;
};

}  // namespace snoot::internal
