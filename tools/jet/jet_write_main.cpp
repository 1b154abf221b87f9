// jet-write: makes a Jet 3 database (.mdb) from CSV files, one table per file.
//
//   jet-write [-k KEY] [-m N] OUT.mdb TABLE.csv [TABLE.csv ...]
//
// -k KEY writes an encrypted database (RC4 with that key, as Access 97's
// Encrypt Database); -m N stores memo values of up to N bytes inside their row
// (default 64; longer ones go to long-value pages).
//
// The table takes its name from the file name without ".csv". The first line
// names the columns; a name may end with ":memo" (a memo column) or ":text(N)"
// (a text column of N characters), or name another type: ":boolean", ":byte",
// ":integer", ":long", ":currency", ":single", ":double", ":datetime",
// ":binary" or ":ole" (values as jet_writer.h says); a plain name is a text
// column of 255. The
// CSV is the one mdb-export writes: fields separated by commas, a field in
// double quotes may hold commas, line breaks and doubled quotes; an empty field
// that is not quoted is no value (Null), "" is the empty text. Input is UTF-8.
#include "tools/jet/jet_writer.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

struct Field {
    std::string text;
    bool quoted = false;
};

// Splits CSV text into records of fields. Returns false on an unclosed quote.
bool parseCsv(const std::string& text, std::vector<std::vector<Field>>& records)
{
    std::vector<Field> record;
    Field field;
    bool inQuotes = false, fieldStarted = false;
    auto endField = [&] {
        record.push_back(field);
        field = Field{};
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.text += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field.text += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            inQuotes = true;
            field.quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endField();
            records.push_back(record);
            record.clear();
        } else {
            field.text += c;
            fieldStarted = true;
        }
    }
    if (inQuotes)
        return false;
    if (fieldStarted || !record.empty()) {
        endField();
        records.push_back(record);
    }
    return true;
}

bool columnFor(const std::string& header, jet::Column& column)
{
    const auto colon = header.rfind(':');
    column = jet::Column{};
    column.name = header;
    if (colon == std::string::npos)
        return true;
    const std::string kind = header.substr(colon + 1);
    column.name = header.substr(0, colon);
    if (kind == "memo") {
        column.type = jet::Column::Type::Memo;
        return true;
    }
    if (kind.rfind("text(", 0) == 0 && kind.back() == ')') {
        try {
            column.size = std::stoi(kind.substr(5, kind.size() - 6));
            return true;
        } catch (...) {
            return false;
        }
    }
    if (kind == "text")
        return true;
    using T = jet::Column::Type;
    static const std::pair<const char*, T> others[] = {
        {"boolean", T::Boolean}, {"byte", T::Byte}, {"integer", T::Integer}, {"long", T::Long},
        {"currency", T::Currency}, {"single", T::Single}, {"double", T::Double},
        {"datetime", T::DateTime}, {"binary", T::Binary}, {"ole", T::Ole}};
    for (const auto& [word, type] : others) {
        if (kind == word) {
            column.type = type;
            return true;
        }
    }
    return false;
}

std::string stem(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0)
        name.resize(name.size() - 4);
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    jet::WriteOptions options;
    int first = 1;
    try {
        while (first + 1 < argc && argv[first][0] == '-') {
            const std::string flag = argv[first];
            if (flag == "-k") options.encryptionKey = std::uint32_t(std::stoul(argv[first + 1], nullptr, 0));
            else if (flag == "-m") options.inlineMemoLimit = std::stoi(argv[first + 1]);
            else break;
            first += 2;
        }
    } catch (...) {
        first = argc;
    }
    if (argc - first < 2) {
        std::cerr << "usage: jet-write [-k KEY] [-m N] OUT.mdb TABLE.csv [TABLE.csv ...]\n";
        return 2;
    }
    std::vector<jet::Table> tables;
    for (int a = first + 1; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) {
            std::cerr << "jet-write: cannot read " << argv[a] << "\n";
            return 1;
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::vector<std::vector<Field>> records;
        if (!parseCsv(buffer.str(), records) || records.empty()) {
            std::cerr << "jet-write: " << argv[a] << " is not CSV with a header line\n";
            return 1;
        }
        jet::Table table;
        table.name = stem(argv[a]);
        for (const Field& f : records[0]) {
            jet::Column c;
            if (!columnFor(f.text, c)) {
                std::cerr << "jet-write: column \"" << f.text << "\" has an unknown type\n";
                return 1;
            }
            table.columns.push_back(c);
        }
        for (std::size_t r = 1; r < records.size(); ++r) {
            std::vector<std::optional<std::string>> row;
            for (const Field& f : records[r]) {
                if (f.text.empty() && !f.quoted) row.push_back(std::nullopt);
                else row.push_back(f.text);
            }
            table.rows.push_back(std::move(row));
        }
        tables.push_back(std::move(table));
    }
    std::string error;
    if (!jet::writeDatabase(argv[first], tables, options, &error)) {
        std::cerr << "jet-write: " << error << "\n";
        return 1;
    }
    return 0;
}
