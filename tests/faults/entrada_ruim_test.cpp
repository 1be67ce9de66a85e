// Bad input through the command line, one row per fault: the exact message the user reads,
// the exit status, and proof that no file was created, changed or left behind (the earlier
// SpedInformacao.txt and fiscal file stay byte for byte, no temporary remains).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "faults/support.h"
#include "fiscal/sintegra_dados.h"
#include "base/error.h"
#include "base/system.h"
#include "host/sources/sql_source.h"
#include "support/sql_script.h"
#include "host/sql_support.h"
#include "support/cli.h"
#include "support/fixture.h"

namespace infofiscal {
namespace {

using namespace testing;
using nlohmann::json;

const std::string kUso = "\nUse --help para ver as opções.\n";
const std::string kInfo = "{dir}/Arquivos/InfoFiscal/SpedInformacao.txt";
const std::string kCheio = "{dir}/Arquivos/InfoFiscal/fiscal.txt";  // on the full tmpfs

// What a row needs beyond the folder every row starts from.
enum class Requer { Nada, Root, ClienteFirebird, Links };

struct Caso {
  const char* nome;
  std::vector<std::string> args;  // "{dir}" stands for the row's folder
  int status;
  std::string erro;  // the whole of stderr
  // Changes the row's folder before the run; returns false when the row cannot run here.
  std::function<bool(const std::string& dir)> preparar = nullptr;
  Requer requer = Requer::Nada;
  std::string saida = "";                    // the first line of stdout, when the row names one
  std::vector<std::string> mudam = {};       // files the run rightly replaces or creates (checked apart)
  std::optional<std::uint64_t> limite = {};  // the largest file the run may write: a write failure
};                                           // that needs no mount

// gtest prints a row by its name, not its bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

std::string expandir(std::string s, const std::string& dir) {
  for (std::size_t p; (p = s.find("{dir}")) != std::string::npos;) s.replace(p, 5, dir);
  return s;
}

// `exportar` of fiscal register 7 from {dir}/s.json into {dir}, kind 3 (no converter).
std::vector<std::string> exportar(std::vector<std::string> extra = {}, const std::string& fonte = "snapshot:{dir}/s.json") {
  std::vector<std::string> args{"exportar", "--fonte", fonte, "--registro", "7", "--tipo", "3", "--base", "{dir}"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The same of kind 1 (SINTEGRA), which converts into {dir}/fiscal.txt unless `extra` names
// another fiscal file.
std::vector<std::string> exportar_sintegra(std::vector<std::string> extra = {"--arquivo-fiscal", "{dir}/fiscal.txt"},
                                           const std::string& fonte = "snapshot:{dir}/s.json") {
  std::vector<std::string> args{"exportar", "--fonte", fonte, "--registro", "7", "--tipo", "1", "--base", "{dir}"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

json registro_bom() { return Snapshot().registro(7, {{"CDMES", 3}, {"ANO", 2024}}).document(); }

// A row whose snapshot is `doc`.
std::function<bool(const std::string&)> com_snapshot(const json& doc) {
  return [doc](const std::string& dir) {
    write_file(dir + "/s.json", doc.dump());
    return true;
  };
}

std::function<bool(const std::string&)> com_texto(const std::string& arquivo, const std::string& bytes) {
  return [=](const std::string& dir) {
    write_file(dir + "/" + arquivo, bytes);
    return true;
  };
}

// `exportar` of fiscal register 1 (SINTEGRA) of the demo company from the SQLite file {dir}/erp.db,
// the information file only unless `extra` says otherwise.
std::vector<std::string> exportar_sql(std::vector<std::string> extra = {"--somente-informacao"},
                                      const std::string& registro = "1") {
  std::vector<std::string> args{"exportar", "--fonte", "sqlite:{dir}/erp.db", "--registro", registro, "--tipo", "1", "--base", "{dir}"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// {dir}/erp.db holding the demo month, then `mudanca` (SQL) applied to it.
std::function<bool(const std::string&)> demo_com(const std::string& mudanca) {
  return [mudanca](const std::string& dir) {
    run_sql_script("sqlite:" + dir + "/erp.db", demo_script() + mudanca);
    return true;
  };
}

// The information file of the demo's register 1 (SINTEGRA) or 2 (SPED EFD), made once.
const std::string& informacao_demo(int registro) {
  static std::map<int, std::string> feitas;
  auto& texto = feitas[registro];
  if (texto.empty()) {
    const std::string dir = fresh_dir("entrada-ruim-demo-" + std::to_string(registro), true);
    run_sql_script("sqlite:" + dir + "/erp.db", demo_script());
    const auto r = run_cli({"exportar", "--fonte", "sqlite:" + dir + "/erp.db", "--registro", std::to_string(registro),
                            "--tipo", std::to_string(registro), "--base", dir, "--somente-informacao"});
    if (r.status == 0) texto = read_file(dir + "/Arquivos/InfoFiscal/SpedInformacao.txt");
  }
  return texto;
}

// {dir}/info.txt holding the demo's information file of `registro`.
std::function<bool(const std::string&)> com_informacao_demo(int registro) {
  return [registro](const std::string& dir) {
    write_file(dir + "/info.txt", informacao_demo(registro));
    return true;
  };
}

// The fiscal file of the demo's register, converted from its information file.
std::string fiscal_demo(int registro) {
  const std::string dir = fresh_dir("entrada-ruim-fiscal-" + std::to_string(registro));
  write_file(dir + "/info.txt", informacao_demo(registro));
  run_cli({"converter", "--tipo", std::to_string(registro), "--informacao", dir + "/info.txt", "--arquivo-fiscal",
           dir + "/f.txt"});
  return read_file(dir + "/f.txt");
}

// {dir}/ruim.txt: the demo's fiscal file with its last line cut off.
std::function<bool(const std::string&)> fiscal_demo_sem_a_ultima_linha(int registro) {
  return [registro](const std::string& dir) {
    std::string f = fiscal_demo(registro);
    f.erase(f.rfind("\r\n", f.size() - 3) + 2);
    write_file(dir + "/ruim.txt", f);
    return true;
  };
}

// What the EFD validator says of the file of a register that has no company nor accountant:
// the text is refused and nothing is written.
std::string efd_recusado() {
  std::string s = "Arquivo SPED EFD ICMS/IPI inválido; nada foi gravado:\n";
  const std::string l0000 = "|0000|018|0|01032024|31032024|||||||||||\n";
  for (const char* c : {"NOME", "UF", "IE", "COD_MUN", "IND_PERFIL", "IND_ATIV"})
    s += "Linha 1: 0000 campo " + std::string(c) + " obrigatório vazio em " + l0000;
  s += "Linha 1: 0000 deve ter CNPJ ou CPF, e só um deles em " + l0000;
  for (const char* c : {"FANTASIA", "CEP", "END", "BAIRRO"})
    s += "Linha 3: 0005 campo " + std::string(c) + " obrigatório vazio em |0005||||||||||\n";
  for (const char* c : {"NOME", "CPF", "CRC", "EMAIL"})
    s += "Linha 4: 0100 campo " + std::string(c) + " obrigatório vazio em |0100||||||||||||||\n";
  return s;
}

// The fiscal register with one field replaced (or, with a null `valor`, removed).
json registro_com(const std::string& campo, const json& valor) {
  json doc = registro_bom();
  json& row = doc["responses"][0]["rows"][0];
  if (valor.is_null()) row.erase(campo);
  else row[campo] = valor;
  return doc;
}

// The information folder on a tmpfs of its own, holding the earlier file; `cheio`: not a byte
// left; else mounted read-only. `antes` runs first (the fiscal file goes to the same folder).
std::function<bool(const std::string&)> pasta_em_tmpfs(bool cheio, std::function<bool(const std::string&)> antes = nullptr) {
  return [cheio, antes](const std::string& dir) {
    if (antes && !antes(dir)) return false;
    const std::string pasta = dir + "/Arquivos/InfoFiscal";
    if (!montar_tmpfs(pasta, 64)) return false;
    write_file(pasta + "/SpedInformacao.txt", "anterior\r\n");
    if (cheio) return encher_disco(pasta), true;
    desmontar(pasta);
    if (!montar_tmpfs(pasta, 64, true)) return false;
    return true;
  };
}

// {dir}/s.json whose fiscal register cannot be read: a row that fails with anything else was
// refused before the source was read.
std::function<bool(const std::string&)> fonte_que_nao_se_le(std::function<bool(const std::string&)> antes = nullptr) {
  return [antes](const std::string& dir) {
    write_file(dir + "/s.json", Snapshot().error("DspRegistroInfoFiscal", {7}, "a fonte foi lida").document().dump());
    return !antes || antes(dir);
  };
}

// Runs `mudanca` on the row's folder before the run.
std::function<bool(const std::string&)> com(std::function<void(const std::string&)> mudanca,
                                            std::function<bool(const std::string&)> antes = nullptr) {
  return [=](const std::string& dir) {
    if (antes && !antes(dir)) return false;
    mudanca(dir);
    return true;
  };
}

void somente_leitura(const std::string& path) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
}

// A snapshot whose fiscal register's month is nested `niveis` arrays deep, and the message that
// refuses it: at the first bracket past the limit (the document, the list of answers, the
// answer, its rows and the row already nest five levels).
const std::string kAninhadoInicio = R"({"snapshot": 1, "responses": [{"provider": "DspRegistroInfoFiscal", "params": [7], "rows": [{"CDMES": )";
std::string aninhado(int niveis) {
  return kAninhadoInicio + std::string(niveis, '[') + std::string(niveis, ']') + "}]}]}";
}
std::string aninhado_demais() {
  return "Snapshot '{dir}/s.json' inválido: JSON aninhado em mais de 64 níveis na linha 1, coluna " +
         std::to_string(kAninhadoInicio.size() + 64 - 5 + 1) + "\n";
}

const std::string kRecusada =
    "o servidor recusou a conexão (Cannot establish connection to the database.\nconnection to server at "
    "\"127.0.0.1\", port 1 failed: Connection refused" + std::string(kCodigoDaRecusa) +
    "\n\tIs the server running on that host and accepting TCP/IP connections?)\n";

// `converter` of {dir}/info.txt of `tipo` into `arquivo`.
std::vector<std::string> converter(const std::string& tipo, const std::string& arquivo = "{dir}/fiscal.txt") {
  return {"converter", "--tipo", tipo, "--informacao", "{dir}/info.txt", "--arquivo-fiscal", arquivo, "--progresso", "nada"};
}

const std::vector<Caso>& casos() {
  static const std::vector<Caso> c = {
      // The snapshot source.
      {"snapshot inexistente", exportar({}, "snapshot:{dir}/sumiu.json"), 2,
       "infofiscal: o snapshot '{dir}/sumiu.json' não existe ou não pode ser lido\n"},
      {"snapshot que é uma pasta", exportar({}, "snapshot:{dir}/Arquivos"), 1,
       "Não foi possível abrir o snapshot '{dir}/Arquivos': é uma pasta\n"},
      {"snapshot vazio", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: JSON mal formado (o texto termina antes do fim do documento)\n",
       com_texto("s.json", "")},
      {"snapshot cortado ao meio", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: JSON mal formado (o texto termina antes do fim do documento)\n",
       com_texto("s.json", "{\"snapshot\": 1, \"responses\": [")},
      {"snapshot com vírgula a mais", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: JSON mal formado na linha 2, coluna 17\n",
       com_texto("s.json", "{\"snapshot\": 1,\n\"responses\": [],}")},
      {"snapshot com número fora da faixa", exportar(), 1, "Snapshot '{dir}/s.json' inválido: número fora da faixa: 1E400\n",
       com_texto("s.json", R"({"snapshot": 1, "responses": [{"provider": "DspX", "params": [1E400], "rows": []}]})")},
      {"snapshot que não é um snapshot", exportar(), 1, "Snapshot '{dir}/s.json' inválido: falta \"snapshot\": 1\n",
       com_texto("s.json", "[]")},
      {"snapshot de outra versão", exportar(), 1, "Snapshot '{dir}/s.json' inválido: falta \"snapshot\": 1\n",
       com_texto("s.json", "{\"snapshot\": 2, \"responses\": []}")},
      {"snapshot sem respostas", exportar(), 1, "Snapshot '{dir}/s.json' inválido: falta a lista \"responses\"\n",
       com_texto("s.json", "{\"snapshot\": 1}")},
      {"resposta sem provider", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: resposta sem \"provider\" (resposta 1)\n",
       com_texto("s.json", R"({"snapshot": 1, "responses": [{"params": [7], "rows": []}]})")},
      {"resposta com params e request", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: a resposta precisa de \"params\" ou \"request\" (resposta 1)\n",
       com_texto("s.json", R"({"snapshot": 1, "responses": [{"provider": "DspX", "params": [], "request": [], "rows": []}]})")},
      {"resposta sem rows nem error", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: resposta sem \"rows\" nem \"error\" (resposta 1)\n",
       com_texto("s.json", R"({"snapshot": 1, "responses": [{"provider": "DspX", "params": []}]})")},
      {"error que não é texto", exportar(), 1, "Snapshot '{dir}/s.json' inválido: \"error\" não é texto (resposta 1)\n",
       com_texto("s.json", R"({"snapshot": 1, "responses": [{"provider": "DspX", "params": [], "error": 5}]})")},
      {"linha que não é objeto", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: linha que não é um objeto (resposta 1)\n",
       com_texto("s.json", R"({"snapshot": 1, "responses": [{"provider": "DspX", "params": [], "rows": [[1]]}]})")},
      {"valor que é uma lista", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: valor não suportado em \"CDMES\": [3] (resposta 1)\n",
       com_snapshot(registro_com("CDMES", json::array({3})))},
      {"snapshot aninhado fundo demais", exportar(), 1, aninhado_demais(), com_texto("s.json", aninhado(100'000))},
      {"snapshot aninhado um nível além do limite", exportar(), 1, aninhado_demais(), com_texto("s.json", aninhado(60))},
      {"duas respostas diferentes à mesma consulta", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: as respostas 1 e 2 de DspRegistroInfoFiscal respondem a \"params\": [7.0] de "
       "formas diferentes\n",
       com_texto("s.json", R"({"snapshot": 1, "responses": [
           {"provider": "DspRegistroInfoFiscal", "params": [7], "rows": [{"CDMES": 3}]},
           {"provider": "DspRegistroInfoFiscal", "params": [7.0], "rows": [{"CDMES": 4}]}]})")},
      {"uma resposta e um erro à mesma consulta", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: as respostas 2 e 3 de DspEmpresa respondem a \"params\": [1] de formas "
       "diferentes\n",
       com_snapshot(Snapshot().registro(7).params("DspEmpresa", {1}, json::array()).error("DspEmpresa", {1}, "caiu").document())},
      {"parâmetro que é um objeto", exportar(), 1,
       "Snapshot '{dir}/s.json' inválido: parâmetro não suportado: {\"a\":1} (resposta 1)\n",
       com_texto("s.json", R"({"snapshot": 1, "responses": [{"provider": "DspX", "params": [{"a": 1}], "rows": []}]})")},
      // Addresses of the record source.
      {"endereço desconhecido", exportar({}, "oracle:banco"), 1,
       "Endereço de fonte de dados desconhecido: 'oracle:banco' (use sqlite:ARQUIVO, postgresql:CONEXAO, "
       "firebird:BANCO ou snapshot:ARQUIVO.json)\n"},
      {"endereço sem esquema", exportar({}, "{dir}/s.json"), 1,
       "Endereço de fonte de dados desconhecido: '{dir}/s.json' (use sqlite:ARQUIVO, postgresql:CONEXAO, "
       "firebird:BANCO ou snapshot:ARQUIVO.json)\n"},
      // What the provider answers.
      {"campo declarado ausente", exportar(), 1, "Campo 'FINALIDADEARQUIVO' não encontrado em TabRegistroInfoFiscal\n",
       com_snapshot(registro_com("FINALIDADEARQUIVO", nullptr))},
      {"texto em campo numérico", exportar(), 1,
       "Erro ano Gerar Registro Linha 01: 'três' não é um valor inteiro válido (campo CDMES de TabRegistroInfoFiscal, "
       "registro CDREGISTROFISCAL=7)\n",
       com_snapshot(registro_com("CDMES", "três"))},
      {"número com espaço no fim", exportar(), 1,
       "Erro ano Gerar Registro Linha 01: '3 ' não é um valor inteiro válido (campo CDMES de TabRegistroInfoFiscal, "
       "registro CDREGISTROFISCAL=7)\n",
       com_snapshot(registro_com("CDMES", "3 "))},
      {"mês fora do calendário", exportar(), 1, "Erro ano Gerar Registro Linha 01: Mês inválido: 13\n",
       com_snapshot(registro_com("CDMES", 13))},
      {"registro fiscal inexistente", {"exportar", "--fonte", "snapshot:{dir}/s.json", "--registro", "8", "--tipo", "3",
                                       "--base", "{dir}", "--empresa", "1"},
       1, "O registro fiscal 8 não existe na fonte de dados\n"},
      {"erro da fonte", exportar(), 1, "conexão recusada pelo servidor\n",
       com_snapshot(Snapshot().error("DspRegistroInfoFiscal", {7}, "conexão recusada pelo servidor").document())},
      // Where the files go.
      {"sem Arquivos/InfoFiscal", exportar(), 1,
       "A pasta '{dir}/Arquivos/InfoFiscal' não existe: o arquivo '" + kInfo + "' não foi gravado\n",
       [](const std::string& dir) {
         std::filesystem::remove_all(dir + "/Arquivos");
         return true;
       }},
      {"Arquivos/InfoFiscal é um arquivo", exportar(), 1,
       "A pasta '{dir}/Arquivos/InfoFiscal' não existe: o arquivo '" + kInfo + "' não foi gravado\n",
       [](const std::string& dir) {
         std::filesystem::remove_all(dir + "/Arquivos/InfoFiscal");
         write_file(dir + "/Arquivos/InfoFiscal", "x");
         return true;
       }},
      {"SpedInformacao.txt é uma pasta", exportar(), 1,
       "Não foi possível gravar o arquivo '" + kInfo + "': é uma pasta\n",
       [](const std::string& dir) {
         std::filesystem::remove(dir + "/Arquivos/InfoFiscal/SpedInformacao.txt");
         std::filesystem::create_directories(dir + "/Arquivos/InfoFiscal/SpedInformacao.txt/dentro");
         return true;
       }},
      {"pasta somente para leitura", exportar(), 1,
       "Não foi possível gravar o arquivo '" + kInfo + "': sistema de arquivos somente para leitura\n",
       pasta_em_tmpfs(false), Requer::Root},
      {"disco cheio", exportar(), 1, "Não foi possível gravar o arquivo '" + kInfo + "': disco cheio\n",
       pasta_em_tmpfs(true), Requer::Root},
      {"snapshot gravado numa pasta que não existe", exportar({"--gravar-snapshot", "{dir}/nao/existe.json"}), 1,
       "A pasta '{dir}/nao' não existe: o arquivo '{dir}/nao/existe.json' não foi gravado\n"},
      // Every target is checked before the source is read (whose register here fails to read).
      {"sem Arquivos/InfoFiscal, antes de ler a fonte", exportar(), 1,
       "A pasta '{dir}/Arquivos/InfoFiscal' não existe: o arquivo '" + kInfo + "' não foi gravado\n",
       fonte_que_nao_se_le(com([](const std::string& dir) { std::filesystem::remove_all(dir + "/Arquivos"); }))},
      {"pasta somente para leitura, antes de ler a fonte", exportar(), 1,
       "Não foi possível gravar o arquivo '" + kInfo + "': sistema de arquivos somente para leitura\n",
       pasta_em_tmpfs(false, fonte_que_nao_se_le()), Requer::Root},
      {"SpedInformacao.txt somente para leitura", exportar(), 1,
       "Não foi possível gravar o arquivo '" + kInfo + "': arquivo somente para leitura\n",
       fonte_que_nao_se_le(com([](const std::string& dir) { somente_leitura(dir + "/Arquivos/InfoFiscal/SpedInformacao.txt"); }))},
      {"arquivo fiscal numa pasta que não existe, antes de ler a fonte", exportar_sintegra({"--arquivo-fiscal", "{dir}/nao/f.txt"}), 1,
       "A pasta '{dir}/nao' não existe: o arquivo '{dir}/nao/f.txt' não foi gravado\n", fonte_que_nao_se_le()},
      {"arquivo fiscal que é uma pasta", exportar_sintegra({"--arquivo-fiscal", "{dir}/Arquivos"}), 1,
       "Não foi possível gravar o arquivo '{dir}/Arquivos': é uma pasta\n", fonte_que_nao_se_le()},
      {"arquivo fiscal somente para leitura", exportar_sintegra(), 1,
       "Não foi possível gravar o arquivo '{dir}/fiscal.txt': arquivo somente para leitura\n",
       fonte_que_nao_se_le(com([](const std::string& dir) { somente_leitura(dir + "/fiscal.txt"); }))},
      {"arquivo fiscal que é um dispositivo", exportar_sintegra({"--arquivo-fiscal", kDispositivo}), 1,
       "Não foi possível gravar o arquivo '" + std::string(kDispositivo) + "': não é um arquivo comum\n",
       fonte_que_nao_se_le()},
      {"snapshot gravado sobre um arquivo somente para leitura", exportar({"--gravar-snapshot", "{dir}/fiscal.txt"}), 1,
       "Não foi possível gravar o arquivo '{dir}/fiscal.txt': arquivo somente para leitura\n",
       fonte_que_nao_se_le(com([](const std::string& dir) { somente_leitura(dir + "/fiscal.txt"); }))},
      {"nome sugerido que é uma pasta", exportar_sintegra({}), 1,
       "Não foi possível gravar o arquivo 'SINTEGRA_03_2024.v1.txt': é uma pasta\n",
       com([](const std::string& dir) { std::filesystem::create_directory(dir + "/SINTEGRA_03_2024.v1.txt"); })},
      {"--base vazia", {"exportar", "--fonte", "snapshot:{dir}/s.json", "--registro", "7", "--tipo", "3", "--base", ""}, 2,
       "infofiscal: valor inválido em --base: a pasta não pode ser vazia" + kUso},
      // No target may be one of the run's inputs, whatever its spelling.
      {"arquivo fiscal sobre o banco SQLite", exportar_sql({"--arquivo-fiscal", "{dir}/erp.db"}), 2,
       "infofiscal: --arquivo-fiscal '{dir}/erp.db' é o mesmo arquivo que o banco de dados da fonte ('{dir}/erp.db'): "
       "gravar nele o destruiria; escolha outro nome\n",
       demo_com("")},
      {"arquivo fiscal sobre o banco por outro caminho", exportar_sql({"--arquivo-fiscal", "{dir}/Arquivos/../erp.db"}), 2,
       "infofiscal: --arquivo-fiscal '{dir}/Arquivos/../erp.db' é o mesmo arquivo que o banco de dados da fonte "
       "('{dir}/erp.db'): gravar nele o destruiria; escolha outro nome\n",
       demo_com("")},
      {"arquivo fiscal sobre o banco por um link", exportar_sql({"--arquivo-fiscal", "{dir}/atalho.db"}), 2,
       "infofiscal: --arquivo-fiscal '{dir}/atalho.db' é o mesmo arquivo que o banco de dados da fonte "
       "('{dir}/erp.db'): gravar nele o destruiria; escolha outro nome\n",
       com([](const std::string& dir) { std::filesystem::create_symlink("erp.db", dir + "/atalho.db"); }, demo_com("")),
       Requer::Links},
      {"snapshot gravado sobre o banco SQLite", exportar_sql({"--somente-informacao", "--gravar-snapshot", "{dir}/erp.db"}), 2,
       "infofiscal: --gravar-snapshot '{dir}/erp.db' é o mesmo arquivo que o banco de dados da fonte ('{dir}/erp.db'): "
       "gravar nele o destruiria; escolha outro nome\n",
       demo_com("")},
      {"arquivo fiscal sobre o banco Firebird", exportar_sintegra({"--arquivo-fiscal", "{dir}/erp.fdb"}, "firebird:{dir}/erp.fdb"), 2,
       "infofiscal: --arquivo-fiscal '{dir}/erp.fdb' é o mesmo arquivo que o banco de dados da fonte ('{dir}/erp.fdb'): "
       "gravar nele o destruiria; escolha outro nome\n",
       com_texto("erp.fdb", "um banco Firebird\n")},
      {"snapshot gravado sobre o banco Firebird do serviço",
       exportar({"--gravar-snapshot", "{dir}/erp.fdb"}, "firebird:service={dir}/erp.fdb user=SYSDBA password=segredo"), 2,
       "infofiscal: --gravar-snapshot '{dir}/erp.fdb' é o mesmo arquivo que o banco de dados da fonte "
       "('{dir}/erp.fdb'): gravar nele o destruiria; escolha outro nome\n",
       com_texto("erp.fdb", "um banco Firebird\n")},
      {"snapshot gravado sobre o snapshot lido", exportar({"--gravar-snapshot", "{dir}/s.json"}), 2,
       "infofiscal: --gravar-snapshot '{dir}/s.json' é o mesmo arquivo que o snapshot da fonte ('{dir}/s.json'): "
       "gravar nele o destruiria; escolha outro nome\n"},
      {"arquivo fiscal sobre SpedInformacao.txt", exportar_sintegra({"--arquivo-fiscal", kInfo}), 2,
       "infofiscal: --arquivo-fiscal '" + kInfo + "' é o mesmo arquivo que o arquivo de informações ('" + kInfo +
           "'): um substituiria o outro; escolha outro nome\n"},
      {"snapshot gravado sobre SpedInformacao.txt", exportar({"--gravar-snapshot", "{dir}/Arquivos/InfoFiscal/./SpedInformacao.txt"}), 2,
       "infofiscal: --gravar-snapshot '{dir}/Arquivos/InfoFiscal/./SpedInformacao.txt' é o mesmo arquivo que o arquivo "
       "de informações ('" + kInfo + "'): um substituiria o outro; escolha outro nome\n"},
      {"arquivo fiscal e snapshot no mesmo arquivo novo",
       exportar_sintegra({"--arquivo-fiscal", "{dir}/saida.txt", "--gravar-snapshot", "{dir}/Arquivos/../saida.txt"}), 2,
       "infofiscal: --gravar-snapshot '{dir}/Arquivos/../saida.txt' é o mesmo arquivo que --arquivo-fiscal "
       "('{dir}/saida.txt'): um substituiria o outro; escolha outro nome\n"},
      // The report describes the fiscal file, is one more target, and is checked like the others.
      {"relatório sem arquivo fiscal", exportar_sql({"--somente-informacao", "--relatorio", "{dir}/r.html"}), 2,
       "infofiscal: --relatorio descreve o arquivo fiscal, e --somente-informacao não o grava\n", demo_com("")},
      {"relatório de um tipo sem arquivo fiscal", exportar({"--relatorio", "{dir}/r.html"}), 2,
       "infofiscal: --relatorio descreve o arquivo fiscal, e o tipo 3 não tem arquivo fiscal\n"},
      {"relatório sobre o arquivo fiscal", exportar_sintegra({"--arquivo-fiscal", "{dir}/fiscal.txt", "--relatorio",
                                                              "{dir}/./fiscal.txt"}), 2,
       "infofiscal: --relatorio '{dir}/./fiscal.txt' é o mesmo arquivo que --arquivo-fiscal ('{dir}/fiscal.txt'): um "
       "substituiria o outro; escolha outro nome\n"},
      {"relatório sobre o banco SQLite", exportar_sql({"--arquivo-fiscal", "{dir}/f.txt", "--relatorio", "{dir}/erp.db"}),
       2,
       "infofiscal: --relatorio '{dir}/erp.db' é o mesmo arquivo que o banco de dados da fonte ('{dir}/erp.db'): "
       "gravar nele o destruiria; escolha outro nome\n",
       demo_com("")},
      {"relatório sobre a informação que se converte", {"converter", "--tipo", "1", "--informacao", "{dir}/info.txt",
                                                        "--arquivo-fiscal", "{dir}/f.txt", "--relatorio", "{dir}/info.txt"},
       2,
       "infofiscal: --relatorio '{dir}/info.txt' é o mesmo arquivo que --informacao ('{dir}/info.txt'): gravar nele o "
       "destruiria; escolha outro nome\n"},
      {"relatório numa pasta que não existe, antes de ler a informação",
       {"converter", "--tipo", "2", "--informacao", "{dir}/sumiu.txt", "--arquivo-fiscal", "{dir}/f.txt", "--relatorio",
        "{dir}/nao/r.html"},
       1, "A pasta '{dir}/nao' não existe: o arquivo '{dir}/nao/r.html' não foi gravado\n"},
      {"relatório somente para leitura, antes de ler o mês",
       exportar_sintegra({"--arquivo-fiscal", "{dir}/fiscal.txt", "--relatorio", "{dir}/r.html"}), 1, "Não foi possível gravar o arquivo '{dir}/r.html': arquivo somente para leitura\n",
       fonte_que_nao_se_le(com([](const std::string& dir) {
         write_file(dir + "/r.html", "anterior");
         somente_leitura(dir + "/r.html");
       }))},
      {"SpedInformacao.txt que é o banco da fonte", exportar({}, "sqlite:" + kInfo), 2,
       "infofiscal: o arquivo de informações '" + kInfo + "' é o mesmo arquivo que o banco de dados da fonte ('" +
           kInfo + "'): gravar nele o destruiria; escolha outro nome\n"},
      // An SQL database.
      {"SQLite inexistente", exportar_sql(), 1, "Banco de dados SQLite '{dir}/erp.db' não encontrado\n"},
      {"SQLite que não é um banco", exportar_sql(), 1,
       "Não foi possível abrir a fonte de dados 'sqlite:{dir}/erp.db': o arquivo não é um banco de dados SQLite "
       "(file is not a database)\n",
       com_texto("erp.db", "isto não é um banco de dados\n")},
      {"PostgreSQL recusa a conexão", exportar({}, "postgresql:host=127.0.0.1 port=1 dbname=erp connect_timeout=5"), 1,
       "Não foi possível abrir a fonte de dados 'postgresql:host=127.0.0.1 port=1 dbname=erp connect_timeout=5': " +
           kRecusada},
      {"PostgreSQL com senha recusa a conexão", exportar({}, "postgresql:host=127.0.0.1 port=1 password='se gredo' dbname=erp connect_timeout=5"), 1,
       "Não foi possível abrir a fonte de dados 'postgresql:host=127.0.0.1 port=1 password=*** dbname=erp "
       "connect_timeout=5': " + kRecusada},
      {"URI do PostgreSQL com senha", exportar({}, "postgresql://infofiscal:segredo@127.0.0.1:1/erp?connect_timeout=5"), 1,
       "Não foi possível abrir a fonte de dados 'postgresql://infofiscal:***@127.0.0.1:1/erp?connect_timeout=5': " + kRecusada},
      {"URI do PostgreSQL com senha na consulta",
       exportar({}, "postgresql://127.0.0.1:1/erp?connect_timeout=5&password=segredo"), 1,
       "Não foi possível abrir a fonte de dados 'postgresql://127.0.0.1:1/erp?connect_timeout=5&password=***': " + kRecusada},
      {"Firebird com senha", exportar({}, "firebird:service={dir}/sumiu.fdb user=SYSDBA password=segredo"), 1,
       "Não foi possível abrir a fonte de dados 'firebird:service={dir}/sumiu.fdb user=SYSDBA password=***': I/O error "
       "during \"open\" operation for file \"{dir}/sumiu.fdb\"\nError while trying to open file\nNo such file or "
       "directory\n",
       nullptr, Requer::ClienteFirebird},
      {"endereço desconhecido com senha", exportar({}, "postgres://infofiscal:segredo@servidor/erp"), 1,
       "Endereço de fonte de dados desconhecido: 'postgres://infofiscal:***@servidor/erp' (use sqlite:ARQUIVO, "
       "postgresql:CONEXAO, firebird:BANCO ou snapshot:ARQUIVO.json)\n"},
      {"tabela ausente", exportar_sql(), 1,
       "Erro ao consultar DspRegistroInfoFiscal (TabRegistroInfoFiscal) em 'sqlite:{dir}/erp.db': a tabela "
       "'registrofiscal' não existe no banco (no such table: registrofiscal em \"SELECT *\n  FROM "
       "registrofiscal\n WHERE cdregistrofiscal = :p1\")\n",
       demo_com("DROP TABLE registrofiscal;\n")},
      {"coluna declarada ausente no banco", exportar_sql(), 1,
       "Campo 'FINALIDADEARQUIVO' não encontrado em TabRegistroInfoFiscal\n",
       demo_com("ALTER TABLE registrofiscal DROP COLUMN finalidadearquivo;\n")},
      {"texto em campo numérico do banco", exportar_sql(), 1,
       "Erro ano Gerar Registro Linha 01: 'três' não é um valor inteiro válido (campo CDMES de TabRegistroInfoFiscal, "
       "registro CDREGISTROFISCAL=1)\n",
       demo_com("UPDATE registrofiscal SET cdmes = 'três';\n")},
      {"texto no valor de um item do banco", exportar_sql(), 1,
       "Erro ano Gerar Registro Linha 06 : 'dez' não é um valor de ponto flutuante válido (campo PRECOTOTAL de "
       "TabCompraProduto, registro CDCOMPRA=1 CDPRODUTO=19 ITEMCOMPRA=1)\n",
       demo_com("UPDATE compraitem SET precototal = 'dez' WHERE cdcompra = 1 AND itemcompra = 1;\n")},
      {"valor maior que o arquivo guarda", exportar_sql(), 1,
       "Erro ano Gerar Registro Linha 06 : o valor 100000000000000000 não cabe no arquivo de informações (campo "
       "PRECOTOTAL de TabCompraProduto, registro CDCOMPRA=1 CDPRODUTO=19 ITEMCOMPRA=1; o máximo é "
       "92233720368547758,07)\n",
       demo_com("UPDATE compraitem SET precototal = 1e17 WHERE cdcompra = 1 AND itemcompra = 1;\n")},
      {"registro fiscal inexistente no banco", exportar_sql({"--somente-informacao"}, "99"), 1,
       "O registro fiscal 99 não existe na fonte de dados\n", demo_com("")},
      // Options out of range.
      {"tipo 5", {"exportar", "--fonte", "snapshot:{dir}/s.json", "--registro", "7", "--tipo", "5", "--base", "{dir}"}, 2,
       "infofiscal: valor inválido em --tipo: '5' não é um dos valores aceitos (0, 1, 2, 3)" + kUso},
      {"registro negativo", {"exportar", "--fonte", "snapshot:{dir}/s.json", "--registro", "-1", "--tipo", "3", "--base", "{dir}"}, 2,
       "infofiscal: valor inválido em --registro: '-1' fora da faixa de 0 a 2147483647" + kUso},
      {"registro acima de 32 bits", {"exportar", "--fonte", "snapshot:{dir}/s.json", "--registro", "2147483648", "--tipo", "3", "--base", "{dir}"}, 2,
       "infofiscal: valor inválido em --registro: '2147483648' fora da faixa de 0 a 2147483647" + kUso},
      {"registro que não é número", {"exportar", "--fonte", "snapshot:{dir}/s.json", "--registro", "7a", "--tipo", "3", "--base", "{dir}"}, 2,
       "infofiscal: valor inválido em --registro: '7a' não é um número inteiro" + kUso},
      {"mês 13", exportar({"--mes", "13"}), 2, "infofiscal: valor inválido em --mes: '13' fora da faixa de 1 a 12" + kUso},
      {"mês 0", exportar({"--mes", "0"}), 2, "infofiscal: valor inválido em --mes: '0' fora da faixa de 1 a 12" + kUso},
      {"ano 10000", exportar({"--ano", "10000"}), 2, "infofiscal: valor inválido em --ano: '10000' fora da faixa de 1 a 9999" + kUso},
      {"empresa negativa", exportar({"--empresa", "-3"}), 2,
       "infofiscal: valor inválido em --empresa: '-3' fora da faixa de 0 a 2147483647" + kUso},
      {"compra vazia", exportar({"--compra", ""}), 2, "infofiscal: valor inválido em --compra: '' não é um número inteiro" + kUso},
      {"progresso desconhecido", exportar({"--progresso", "tudo"}), 2,
       "infofiscal: valor inválido em --progresso: 'tudo' não é um dos valores aceitos (auto, barra, linhas, nada)" + kUso},
      {"mês sem valor", exportar({"--mes"}), 2, "infofiscal: falta o valor de --mes" + kUso},
      {"opção desconhecida", exportar({"--pasta", "x"}), 2, "infofiscal: argumento desconhecido: --pasta x" + kUso},
      {"opção repetida", exportar({"--registro", "8"}), 2,
       "infofiscal: opção repetida: --registro (dê cada opção uma vez só)" + kUso},
      {"fonte repetida", exportar({"--fonte", "postgresql:password=segredo"}), 2,
       "infofiscal: opção repetida: --fonte (dê cada opção uma vez só)" + kUso},
      {"opção sem valor repetida", exportar({"--somente-informacao", "--somente-informacao"}), 2,
       "infofiscal: opção repetida: --somente-informacao (dê cada opção uma vez só)" + kUso},
      {"converter com --tipo repetido", {"converter", "--tipo", "1", "--tipo", "2", "--informacao", "{dir}/info.txt",
                                         "--arquivo-fiscal", "{dir}/fiscal.txt"}, 2,
       "infofiscal: opção repetida: --tipo (dê cada opção uma vez só)" + kUso},
      {"sem --base", {"exportar", "--fonte", "snapshot:{dir}/s.json", "--registro", "7", "--tipo", "3"}, 2,
       "infofiscal: opção obrigatória ausente: --base" + kUso},
      {"sem comando", {}, 2, "infofiscal: opção obrigatória ausente: o comando (exportar, converter ou validar)" + kUso},
      {"comando desconhecido", {"exporta"}, 2, "infofiscal: comando desconhecido: exporta (use exportar, converter ou validar)" + kUso},
      // converter and validar.
      {"converter tipo 3", {"converter", "--tipo", "3", "--informacao", "{dir}/info.txt", "--arquivo-fiscal", "{dir}/fiscal.txt"}, 2,
       "infofiscal: valor inválido em --tipo: '3' não é um dos valores aceitos (1, 2)" + kUso},
      {"converter sem informação", {"converter", "--tipo", "1", "--arquivo-fiscal", "{dir}/fiscal.txt"}, 2,
       "infofiscal: opção obrigatória ausente: --informacao" + kUso},
      {"informação inexistente", {"converter", "--tipo", "1", "--informacao", "{dir}/sumiu.txt", "--arquivo-fiscal", "{dir}/fiscal.txt"}, 1,
       "Não foi possível ler o arquivo '{dir}/sumiu.txt': arquivo ou pasta inexistente\n"},
      {"informação que é uma pasta", {"converter", "--tipo", "2", "--informacao", "{dir}/Arquivos", "--arquivo-fiscal", "{dir}/fiscal.txt"}, 1,
       "Não foi possível ler o arquivo '{dir}/Arquivos': é uma pasta\n"},
      {"converter sobre a própria informação", converter("1", "{dir}/info.txt"), 2,
       "infofiscal: --arquivo-fiscal '{dir}/info.txt' é o mesmo arquivo que --informacao ('{dir}/info.txt'): gravar "
       "nele o destruiria; escolha outro nome\n"},
      {"converter sobre a informação por um link", converter("2", "{dir}/atalho.txt"), 2,
       "infofiscal: --arquivo-fiscal '{dir}/atalho.txt' é o mesmo arquivo que --informacao ('{dir}/info.txt'): gravar "
       "nele o destruiria; escolha outro nome\n",
       com([](const std::string& dir) { std::filesystem::create_symlink(dir + "/info.txt", dir + "/atalho.txt"); }),
       Requer::Links},
      {"converter para um arquivo somente para leitura, antes de ler a informação", converter("1"), 1,
       "Não foi possível gravar o arquivo '{dir}/fiscal.txt': arquivo somente para leitura\n",
       com([](const std::string& dir) {
         std::filesystem::remove(dir + "/info.txt");
         somente_leitura(dir + "/fiscal.txt");
       })},
      {"linha de informação quebrada", {"converter", "--tipo", "1", "--informacao", "{dir}/info.txt", "--arquivo-fiscal", "{dir}/fiscal.txt"}, 1,
       "Linha 2 do arquivo de informações: coluna C01 sem [/C01] (linha 02, depois da coluna C00): "
       "'[C01]Empresa[C99]14[/C99]': uma quebra de linha dentro do valor?\n",
       com_texto("info.txt", "[C00]01[/C00][C01]3[/C01][C99]15[/C99]\r\n[C00]02[/C00][C01]Empresa[C99]14[/C99]\r\n")},
      {"linha de informação sem C00", {"converter", "--tipo", "2", "--informacao", "{dir}/info.txt", "--arquivo-fiscal", "{dir}/fiscal.txt"}, 1,
       "Linha 1 do arquivo de informações: a linha não começa com [C00], e sim com '[C01]3[/C01][C99]15[/C99]'\n",
       com_texto("info.txt", "[C01]3[/C01][C99]15[/C99]\r\n")},
      {"arquivo fiscal numa pasta que não existe", {"converter", "--tipo", "1", "--informacao", "{dir}/info.txt", "--arquivo-fiscal", "{dir}/nao/f.txt"}, 1,
       "A pasta '{dir}/nao' não existe: o arquivo '{dir}/nao/f.txt' não foi gravado\n",
       com_texto("info.txt", infofiscal::testing::informacao_exemplo())},
      {"converter SINTEGRA para um disco cheio", converter("1", kCheio), 1,
       "Não foi possível gravar o arquivo '" + kCheio + "': disco cheio\n",
       pasta_em_tmpfs(true, com_texto("info.txt", infofiscal::testing::informacao_exemplo())), Requer::Root},
      {"converter SPED EFD para um disco cheio", converter("2", kCheio), 1,
       "Não foi possível gravar o arquivo '" + kCheio + "': disco cheio\n",
       pasta_em_tmpfs(true, com_informacao_demo(2)), Requer::Root},
      {"converter SPED EFD sem a linha da empresa", converter("2"), 1,
       "O arquivo de informações não tem a linha 02 (empresa)\n",
       com_texto("info.txt", "[C00]01[/C00][C01]2[/C01][C02]01/03/2024[/C02][C03]31/03/2024[/C03][C04]N[/C04][C05]N[/C05][C06][/C06][C07][/C07][C08]A[/C08][C09]1[/C09][C10][/C10][C11][/C11][C12][/C12][C13][/C13][C14][/C14][C15][/C15][C99]15[/C99]\r\n")},
      // Every problem of the month, listed by kind; the whole list goes beside the target.
      {"converter SPED EFD de informação SINTEGRA", converter("2"), 1,
       "6 problemas no mês; o arquivo SPED EFD ICMS/IPI não foi gravado:\n"
       "participante fora do cadastro (linhas 14) (2):\n"
       "  Nota 123 de compra de produtos (linha 4 do arquivo de informações): participante 2-55 não consta das linhas 14\n"
       "  Nota 4570 de venda de equipamentos (linha 20 do arquivo de informações): participante 1-33 não consta das "
       "linhas 14\n"
       "nota sem itens (1):\n"
       "  Nota 789 de compra de produtos de consumo (linha 9 do arquivo de informações): sem itens (linhas 06)\n"
       "chave de acesso inválida (1):\n"
       "  Nota 4567 de venda de produtos (linha 13 do arquivo de informações): chave de acesso '': tem 0 caracteres; a "
       "chave de acesso tem 44\n"
       "unidade fora do cadastro (linhas 13) (2):\n"
       "  Inventário da linha 30 do arquivo de informações, linha 31: unidade 'CX' não consta das linhas 13\n"
       "  Inventário da linha 30 do arquivo de informações, linha 32: unidade 'CX' não consta das linhas 13\n"
       "A lista completa está em '{dir}/fiscal.txt.problemas.txt'\n",
       com_texto("info.txt", infofiscal::testing::informacao_exemplo()), Requer::Nada, "",
       {"{dir}/fiscal.txt.problemas.txt"}},
      {"exportar SPED EFD que o validador recusa",
       {"exportar", "--fonte", "snapshot:{dir}/s.json", "--registro", "7", "--tipo", "2", "--base", "{dir}",
        "--arquivo-fiscal", "{dir}/fiscal.txt", "--progresso", "nada"}, 1, efd_recusado(), nullptr,
       Requer::Nada, "", {kInfo}},
      {"SpedInformacao.txt maior que o limite de arquivo", exportar_sql(), 1,
       "Não foi possível gravar o arquivo '" + kInfo + "': arquivo grande demais\n", demo_com(""), Requer::Nada, "",
       {}, 64 * 1024},
      {"SPED EFD maior que o limite de arquivo", converter("2"), 1,
       "Não foi possível gravar o arquivo '{dir}/fiscal.txt': arquivo grande demais\n", com_informacao_demo(2),
       Requer::Nada, "", {}, 16 * 1024},
      {"validar SINTEGRA sem o último registro", {"validar", "--tipo", "1", "--arquivo-fiscal", "{dir}/ruim.txt"}, 1, "",
       fiscal_demo_sem_a_ultima_linha(1), Requer::Nada, "Arquivo: falta o registro tipo 90\n"},
      {"validar SPED EFD sem o último registro", {"validar", "--tipo", "2", "--arquivo-fiscal", "{dir}/ruim.txt"}, 1, "",
       fiscal_demo_sem_a_ultima_linha(2), Requer::Nada, "Linha 1329: 9900 de 9999, registro ausente do arquivo\n"},
      {"validar arquivo inexistente", {"validar", "--tipo", "1", "--arquivo-fiscal", "{dir}/sumiu.txt"}, 1,
       "Não foi possível ler o arquivo '{dir}/sumiu.txt': arquivo ou pasta inexistente\n"},
      {"validar uma pasta", {"validar", "--tipo", "2", "--arquivo-fiscal", "{dir}"}, 1,
       "Não foi possível ler o arquivo '{dir}': é uma pasta\n"},
  };
  return c;
}

class EntradaRuim : public ::testing::TestWithParam<Caso> {};

TEST_P(EntradaRuim, SaysWhatIsWrongAndChangesNoFile) {
  const Caso& c = GetParam();
  if (c.requer == Requer::Root && !superusuario()) GTEST_SKIP() << "precisa montar um tmpfs (root, Linux)";
  if (c.requer == Requer::Links && !links_simbolicos()) GTEST_SKIP() << "sem links simbólicos neste sistema";
  if (c.requer == Requer::ClienteFirebird && !firebird_client_available())
    GTEST_SKIP() << "sem o cliente do Firebird (fbclient.dll) aqui";
  const std::string dir = fresh_dir(std::string("entrada-ruim/") + ::testing::UnitTest::GetInstance()->current_test_info()->name(), true);
  write_file(dir + "/Arquivos/InfoFiscal/SpedInformacao.txt", "anterior\r\n");
  write_file(dir + "/fiscal.txt", "fiscal anterior\r\n");
  write_file(dir + "/s.json", registro_bom().dump());
  write_file(dir + "/info.txt", "[C00]01[/C00][C01]3[/C01][C99]15[/C99]\r\n");
  if (c.preparar && !c.preparar(dir)) {
    desmontar(dir + "/Arquivos/InfoFiscal");
    GTEST_SKIP() << "não foi possível montar um tmpfs aqui";
  }
  const auto antes = arvore(dir);

  std::vector<std::string> args;
  for (const auto& a : c.args) args.push_back(expandir(a, dir));
  // A limit the command inherits.
  std::optional<LimiteDeArquivo> limite;
  if (c.limite) limite.emplace(*c.limite);
  if (limite && !limite->vale()) GTEST_SKIP() << "sem limite de tamanho de arquivo por processo neste sistema";
  const auto r = run_cli(args, dir);
  limite.reset();
  const auto depois = arvore(dir);
  desmontar(dir + "/Arquivos/InfoFiscal");

  EXPECT_EQ(r.err, expandir(c.erro, dir));
  EXPECT_EQ(r.status, c.status);
  // Info lines up to the failure may be on stdout; a usage error runs nothing.
  if (c.status == 2) {
    EXPECT_EQ(r.out, "");
  }
  if (!c.saida.empty()) {
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), expandir(c.saida, dir));
  }
  auto esperado = antes;
  for (const auto& m : c.mudam) {
    const std::string rel = std::filesystem::relative(expandir(m, dir), dir).string();
    ASSERT_TRUE(depois.count(rel)) << rel << " devia ter sido gravado";
    if (antes.count(rel)) {
      EXPECT_NE(depois.at(rel), antes.at(rel)) << rel << " devia ter sido substituído";
    }
    esperado[rel] = depois.at(rel);
  }
  EXPECT_EQ(depois, esperado) << "a falha criou, mudou ou deixou arquivos";
}

std::string nome_do_caso(const ::testing::TestParamInfo<Caso>& info) {
  std::string nome;
  for (const char ch : std::string(info.param.nome)) nome += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return std::to_string(info.index) + "_" + nome;
}

INSTANTIATE_TEST_SUITE_P(Cli, EntradaRuim, ::testing::ValuesIn(casos()), nome_do_caso);

}  // namespace
}  // namespace infofiscal
