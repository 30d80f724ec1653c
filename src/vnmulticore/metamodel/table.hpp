// The one description of the data model. The meta package is built from it, and the model classes
// bind their members to its rows. Stored models rely on every name, index and identifier here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vnmulticore::metamodel {

// First part of qualified names such as vnmulticore.Block, and last part of the package's URI. The
// kName constants in enumerations.hpp spell it out again, so a change here must be made there too.
inline constexpr std::string_view kPackageName = "vnmulticore";
// Ends without a slash, because the paths that uriOf appends begin with one.
inline constexpr std::string_view kSchemaBase = "http://schema.vnmulticore.example";
// Path of the root package. The package inside it gets the same path, followed by a slash and
// kPackageName.
inline constexpr std::string_view kRootPath = "/wz0/libkrvnmulticore/Q7411m";
// The one entry that initialize puts in the root package's list of imports.
inline constexpr std::string_view kImportedPath = "/wz0/meta/19700101";
// By this identifier initialize finds the root package that an earlier load left in the registry.
// Under a changed value the old root would not be found and so not removed.
inline constexpr std::string_view kRootUuid = "f55306bd-fa9b-3df1-a9e1-8550f3920bb0";

// The views point at string literals, which live as long as the library is loaded and can be read
// at compile time.
struct TypeRow {
  // Without the package: the class row "Block" becomes vnmulticore.Block when its meta class is
  // made.
  std::string_view name;
  std::string_view uuid;
};

// The row's position is also the position of its meta element in the classes array. A new class
// needs a row in kFactories as well, and from then on isReference counts each property of that
// type as a reference.
inline constexpr auto kClasses = std::to_array<TypeRow>({
    {"Block", "af1a8681-9c7a-3216-b843-4f0c46bb12a6"},
    {"Constraints", "f9d5e48d-6a16-3efe-bb6e-685303132dfb"},
    {"CriticalPath", "390844b5-aa24-3ee6-9015-9d7c1a75ca6a"},
    {"CriticalPathNode", "51cfae92-e5df-3d9b-9962-3fbc0e076378"},
    {"MulticoreConfig", "18d454c2-c1cd-38a7-8622-3e4239e29468"},
    {"Region", "ad8e26ff-9803-3252-88bb-f89980194cf4"},
    {"Task", "f49ecb20-09a5-3634-8ad2-14091d59f3fd"},
});

// Each name must also have a row in kFactories and match the part after the dot in its EnumTraits.
// Enumerations stay out of kClasses, so a single property such as Task.type counts as an attribute
// and can have a default.
inline constexpr auto kEnums = std::to_array<TypeRow>({
    {"CostMethod", "57957d5c-5906-3eb9-8094-ae134e85fef8"},
    {"TaskType", "fff4ff1a-e580-38ee-aabc-28cdd2ea568d"},
});

// A value or a name identifies a literal only together with its owner: value 1 is Estimation in
// CostMethod and Periodic in TaskType.
struct LiteralRow {
  // The name of a row in kEnums.
  std::string_view owner;
  std::string_view name;
  // Must equal the C++ enumerator, because ValueTraits stores the enumerator's number and the
  // serializers look the literal up by it. No row uses 0, so writeName gives empty text for a
  // value-initialized enumeration.
  std::int32_t value;
  std::string_view uuid;
};

// Repeats the enumerators of enumerations.hpp, for example Terminate as 3, so both places change
// together.
inline constexpr auto kLiterals = std::to_array<LiteralRow>({
    {"CostMethod", "Estimation", 1, "56eefc3d-9a81-3c7b-b7a7-7648c9fca43a"},
    {"CostMethod", "Profiling", 2, "c8d7b365-37a6-307c-ac59-0970432baf94"},
    {"CostMethod", "User", 3, "a3749e21-cfb7-36c7-9171-2c392d6264b4"},
    {"TaskType", "Periodic", 1, "a5029eaf-6f53-3e4c-af8a-a2a9c221b715"},
    {"TaskType", "Init", 2, "8dfd6282-63c9-39fd-95d8-7d10d53e8da0"},
    {"TaskType", "Terminate", 3, "a32f2b41-9fdf-3577-8684-4cfffbaadf46"},
    {"TaskType", "Reset", 4, "c291daaa-9f44-3e92-9f9a-b5b2b2b1b7d3"},
});

// A static operation with one input.
struct OperationRow {
  std::string_view owner;
  std::string_view name;
  std::string_view type;
  std::string_view uuid;
  std::string_view argument;
  // Can name a type from outside these tables: "Model" is a row neither of kClasses nor of kEnums.
  std::string_view argumentType;
  std::string_view argumentUuid;
};

// All seven members are string views, so two swapped values would still compile; the member names
// keep them apart.
inline constexpr OperationRow kOperation{.owner = "MulticoreConfig",
                                         .name = "getMulticoreConfig",
                                         .type = "MulticoreConfig",
                                         .uuid = "91420012-1ecd-352b-973b-46635a737c13",
                                         .argument = "mdl",
                                         .argumentType = "Model",
                                         .argumentUuid = "8c75c562-4767-3dff-b881-54a3e44ab7b4"};

// Each flag is a bit of its own, so they combine with a bitwise or: kMany | kContains is 3,
// kUnique | kTransient is 12. A further flag would have to be 16. The enumeration is unscoped, so
// the result is a plain unsigned that fits PropertyRow::flags.
enum Flag : unsigned { kMany = 1, kContains = 2, kUnique = 4, kTransient = 8 };

// Every property is ordered.
struct PropertyRow {
  std::string_view owner;
  // Counts from 1 within each class, without gaps, and does not depend on the row's place in the
  // table: Constraints.threshold is the tenth row but has index 1.
  std::size_t index;
  std::string_view name;
  // A class, an enumeration or a primitive type. No flag says which: isReference finds out by
  // searching kClasses.
  std::string_view type;
  // A combination of Flag bits. Containment does not imply many: MulticoreConfig.constraint holds
  // a single element.
  unsigned flags;
  // For an enumeration this is the name of a literal, such as Periodic, not its number.
  std::string_view defaultText;  // empty for zero, false or empty text
  // The two ends name each other: Block.task has "blocks" and Task.blocks has "task". In both such
  // pairs the single end is the transient one. Empty for a property that is known from one side
  // only, such as Task.region.
  std::string_view opposite;     // a property of the class `type`
  std::string_view uuid;

  // With kMany | kUnique, which is 5, kUnique gives 5 & 4 = 4 and so true, while kContains gives 5
  // & 2 = 0 and so false.
  constexpr bool is(Flag flag) const { return (flags & flag) != 0; }
  // Block.task is a reference because "Task" is a row of kClasses; MulticoreConfig.costMethod is
  // not, because "CostMethod" stands only in kEnums.
  constexpr bool isReference() const {
    return std::ranges::count(kClasses, type, &TypeRow::name) != 0;
  }
  // A single value that is no model element. CriticalPathNode.ports is neither attribute nor
  // reference: its type is no class, but it is many-valued, so createFromRow sets no default for
  // it.
  constexpr bool isAttribute() const { return !isReference() && !is(kMany); }
};

// clang-format off
inline constexpr auto kProperties = std::to_array<PropertyRow>({
    {"Block",            1, "path",             "String",           kUnique,              "",           "",       "23f9a47a-1c6f-3cd6-b7b7-461f691db23a"},
    {"Block",            2, "compPath",         "String",           kUnique,              "",           "",       "c3193735-f493-324f-a64f-7012eef5f147"},
    {"Block",            3, "cost",             "UInteger64",       kUnique,              "0",          "",       "2fe7b734-fc15-38d7-840d-39f622792203"},
    {"Block",            4, "userCost",         "UInteger64",       kUnique,              "0",          "",       "70ecbcd5-8a07-3664-bec0-c97a5c65cf94"},
    {"Block",            5, "allowUserCost",    "Boolean",          kUnique,              "false",      "",       "8dd71aa6-117b-3320-bf60-f3b5127021b9"},
    {"Block",            6, "pipelineStage",    "UInteger64",       kUnique,              "0",          "",       "8e1af873-89b7-33a2-9fe5-1d142b39fc03"},
    {"Block",            7, "isHidden",         "Boolean",          kUnique,              "false",      "",       "b22881a1-328d-34ab-949e-85f355f478a3"},
    {"Block",            8, "task",             "Task",             kUnique | kTransient, "",           "blocks", "e2dd9f3a-4ad7-3e00-a73a-22abd75715ba"},
    {"Block",            9, "region",           "Region",           kUnique | kTransient, "",           "blocks", "c790a7af-7c71-3598-9b76-c89cc8e30a5e"},

    {"Constraints",      1, "threshold",        "UInteger64",       kUnique,              "25",         "",       "a86177f8-8872-3bcf-a89d-72152e21e5cc"},
    {"Constraints",      2, "autoThreshold",    "Boolean",          kUnique,              "true",       "",       "56be3a1d-c5f5-3f2f-969d-20d45bf9f683"},
    {"Constraints",      3, "numCores",         "UInteger8",        kUnique,              "0",          "",       "159c6a76-ad69-37c9-898e-df76f8a43493"},
    {"Constraints",      4, "autoNumCores",     "Boolean",          kUnique,              "true",       "",       "57111a6a-02b5-34e4-b069-37a67d89e992"},
    {"Constraints",      5, "enablePipelining", "Boolean",          kUnique,              "true",       "",       "e0d150a0-1879-3fbd-a371-deae3d9c735c"},
    {"Constraints",      6, "designLatency",    "UInteger64",       kUnique,              "0",          "",       "11129ad0-6848-3d4e-8f9e-f14e52e2b622"},

    {"CriticalPath",     1, "region",           "Region",           kUnique,              "",           "",       "bc1deee8-4b12-3bf9-b4aa-ba11592c7c74"},
    {"CriticalPath",     2, "nodes",            "CriticalPathNode", kMany | kContains,    "",           "",       "0b22dec6-e503-3015-afad-3e948a4000a4"},
    {"CriticalPath",     3, "cost",             "UInteger64",       kUnique,              "",           "",       "6bb39723-dc28-316f-a4d9-662f7ce6f0be"},

    {"CriticalPathNode", 1, "block",            "Block",            kUnique,              "",           "",       "04813f1d-4bb3-3a95-ad4b-ed9d15848ee8"},
    {"CriticalPathNode", 2, "ports",            "UnlimitedNatural", kMany,                "",           "",       "bdc7cd2e-b1e9-3708-84a3-4b8fec58a780"},

    {"MulticoreConfig",  1, "modelName",        "String",           kUnique,              "",           "",       "7e40bf70-b9d6-31e1-97ed-2befaaf05c3a"},
    {"MulticoreConfig",  2, "costMethod",       "CostMethod",       kUnique,              "Estimation", "",       "6f69805b-0e48-30cd-8b7e-bc5969f2347d"},
    {"MulticoreConfig",  3, "constraint",       "Constraints",      kContains | kUnique,  "",           "",       "584c4e24-28ee-3d67-8a78-ed7fa890b473"},
    {"MulticoreConfig",  4, "tasks",            "Task",             kMany | kContains,    "",           "",       "f5fb1581-d51f-3676-ad06-731bbd1fd8b7"},
    {"MulticoreConfig",  5, "blocks",           "Block",            kMany | kContains,    "",           "",       "d0347c4c-bc09-3aa0-b6d0-c5ec38d9f7e9"},
    {"MulticoreConfig",  6, "regions",          "Region",           kMany | kContains,    "",           "",       "2966e614-edc7-33bd-9876-7ec91fc1d7fd"},
    {"MulticoreConfig",  7, "criticalPaths",    "CriticalPath",     kMany | kContains,    "",           "",       "0e9050da-2621-3271-8355-ebc59dbffd7b"},

    {"Region",           1, "displayName",      "String",           kUnique,              "",           "",       "6ef15868-f432-3404-b459-6c6c4d29912b"},
    {"Region",           2, "parentSystem",     "String",           kUnique,              "",           "",       "09b73bdd-3acc-32e7-a090-6c2690e8a807"},
    {"Region",           3, "cost",             "UInteger64",       kUnique,              "",           "",       "bc76fc5f-58fc-3cb0-b9b6-f8e633e8b9ce"},
    {"Region",           4, "share",            "Real",             kUnique,              "",           "",       "269b7209-2980-3d96-8cd7-3d026da5b3ae"},
    {"Region",           5, "numTasks",         "UInteger64",       kUnique,              "",           "",       "f52268ee-641b-3479-86c6-a8abc4f72da2"},
    {"Region",           6, "designLatency",    "UnlimitedNatural", kUnique,              "0",          "",       "2bf214b1-fd10-3f64-83d9-d99ee63f8636"},
    {"Region",           7, "optimalLatency",   "UnlimitedNatural", kUnique,              "0",          "",       "1d64b9dd-3f93-3520-8026-a5531a2bec4c"},
    {"Region",           8, "compiled",         "Boolean",          kUnique,              "false",      "",       "42b81c82-f8b4-38b6-8e74-ceb542d99f4e"},
    {"Region",           9, "blocks",           "Block",            kMany | kUnique,      "",           "region", "49f95bb6-bc9a-38f9-bf9b-bf30b0dcec49"},

    {"Task",             1, "name",             "String",           kUnique,              "",           "",       "a982a888-2361-33f8-999a-074b526ab2ac"},
    {"Task",             2, "taskId",           "UInteger64",       kUnique,              "",           "",       "74e5baac-b44f-38c0-a33d-1c9dcf809006"},
    {"Task",             3, "region",           "Region",           kUnique,              "",           "",       "93d6499b-43ca-37f3-9238-8d9d260e428c"},
    {"Task",             4, "type",             "TaskType",         kUnique,              "Periodic",   "",       "05cb7ffc-574c-319d-8f22-34e711b6a4ce"},
    {"Task",             5, "cost",             "UInteger64",       kUnique,              "",           "",       "020d8d19-0e10-38a4-b78a-4e92f7e2a084"},
    {"Task",             6, "blocks",           "Block",            kMany | kUnique,      "",           "task",   "59f5be2b-ec41-3d12-af04-1a4fd62b434a"},
});
// clang-format on

// Where a row stands in its table, and its meta element in the meta package. At compile time, a
// name that is not there does not compile.
template <class Row, std::size_t size, class Predicate>
constexpr std::size_t positionIf(const std::array<Row, size>& rows, Predicate matches) {
  // Searches from the front, so the first of several matching rows wins. The bounds check of at()
  // is what ends a search without a match; with plain indexing the loop would run past the array.
  std::size_t position = 0;
  while (!matches(rows.at(position))) ++position;
  return position;
}

// For classes and enumerations, where the name alone is enough: "Region" in kClasses gives 5, so
// its meta class is classes[5].
template <std::size_t size>
constexpr std::size_t positionOf(const std::array<TypeRow, size>& rows, std::string_view name) {
  return positionIf(rows, [&](const TypeRow& row) { return row.name == name; });
}

// For literals and properties, whose names repeat between owners. "Task" with "cost" gives 40 in
// kProperties, whereas a search for "cost" alone would stop at 2, the cost of Block. Row can be
// any type with an owner and a name.
template <class Row, std::size_t size>
constexpr std::size_t positionOf(const std::array<Row, size>& rows, std::string_view owner,
                                 std::string_view name) {
  return positionIf(rows, [&](const Row& row) { return row.owner == owner && row.name == name; });
}

}  // namespace vnmulticore::metamodel
