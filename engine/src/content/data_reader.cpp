/*
 * Fills one data instance from a parsed JSON document, acting as the context its field readers
 * call back into. Read creates the instance from the registered type, runs a reader for each given
 * field, then checks the required ones. _typeName and _field follow its progress so that Place can
 * say where an error arose, and the first error is the one kept.
 */
#include "content/data_reader.h"

#include "content/file_template.h"
#include "content/library_core.h"

namespace snoot::internal {

bool DataReader::Read(const Json& doc, const TypeInfo*& type, std::shared_ptr<void>& data) {
    if (!doc.contains("type") || !doc["type"].is_string())
        return Error("\"type\" must name a data type"), false;
    // Stored before the lookup so that an unknown type is named in the error; the check above can
    // name only the file.
    _typeName = doc["type"].get<std::string>();
    const TypeInfo* info = _core.Registry().Find(_typeName);
    if (!info) return Error("unknown data type"), false;
    // Having no createData is what marks a registered type as a component type.
    if (!info->createData) return Error("is a component type, not a data type"), false;
    // A missing "fields" counts as an empty object, which passes if the type has no required
    // fields.
    Json fields = doc.contains("fields") ? doc["fields"] : Json::object();
    if (!fields.is_object()) return Error("\"fields\" must be an object, got " + Describe(fields)), false;
    std::shared_ptr<void> instance = info->createData();
    for (auto& [key, value] : fields.items()) {
        _field = key;
        const FieldInfo* field = info->FindField(key);
        if (!field) return Error("unknown field (" + KnownFields(*info) + ")"), false;
        // A reader may report a problem and still return true (a scene-object reference here).
        if (!field->read(instance.get(), value, *this) || !_error.empty()) {
            if (_error.empty()) Error("cannot read " + Describe(value));
            return false;
        }
    }
    for (const FieldInfo& field : info->fields)
        if (field.required && !fields.contains(field.name)) {
            _field = field.name;
            return Error("missing required field"), false;
        }
    // The outputs are set only after every check, so a failed read leaves the caller's type and
    // data alone.
    type = info;
    data = std::move(instance);
    return true;
}

std::string DataReader::Place() const {
    return PlaceText(_core.Display(_file), "", _typeName, _field);
}

void DataReader::Error(const std::string& message) {
    if (_error.empty()) _error = Place() + ": " + message;
}

void DataReader::Report(const Problem& problem) {
    if (_error.empty()) _error = ProblemLine(problem, Place());
}

void DataReader::ObjectRef(const std::string& path, std::function<void(GameObject*)>) {
    Error("data cannot point at scene objects (\"" + path + "\")");
}

void DataReader::ComponentRef(const std::string& path, std::string_view, std::function<bool(GameObject&)>) {
    Error("data cannot point at scene objects (\"" + path + "\")");
}

// This may load the other file on the spot, while this one is still being loaded; if that file
// refers back here, the library reports a loop.
const Template* DataReader::TemplateFile(const std::string& file) {
    Problem problem;
    const Template* t = _core.RequestTemplate(file, problem);
    if (!t) Report(problem);
    return t;
}

const void* DataReader::AssetFile(std::string_view kind, const std::string& file) {
    Problem problem;
    const void* asset = _core.RequestAsset(kind, file, problem);
    if (!asset) Report(problem);
    return asset;
}

const void* DataReader::DataFile(std::string_view, std::string_view typeName, const std::string& file) {
    Problem problem;
    const void* data = _core.RequestData(typeName, file, problem);
    if (!data) Report(problem);
    return data;
}

}  // namespace snoot::internal
