// Prints what tools/check-state-fields.py needs to know of some source
// files of the game, as the compiler sees them: see FactCollector.h.
//
// Both forms take --checked FOLDERS: the folders of src/ whose records are
// the game's state, comma-separated (tools/state-field-facts/checked-folders.txt).
//
// state-field-facts --root CHECKOUT --checked FOLDERS --compile-commands FILE
//                   --out FILE [--pch FILE] [--depfile FILE] SOURCE...
//   Parses each source with the flags the build gives it (the build's GCC
//   precompiled header dropped), with the clang precompiled header FILE
//   when given. A source the header does not suit is parsed again without.
// state-field-facts --root CHECKOUT --checked FOLDERS --compile-commands FILE
//                   --out FILE --make-pch PCH --like SOURCE [--depfile FILE] HEADER
//   Writes a clang precompiled header of HEADER (a file including every
//   header of the checked folders) with SOURCE's flags, and the facts of
//   what HEADER holds: the sources parsed with it leave those out.
// Exit: 0 written, 1 a source does not compile, 2 bad arguments.

#include "FactCollector.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendActions.h>
#include <clang/Frontend/MultiplexConsumer.h>
#include <clang/Sema/Sema.h>
#include <clang/Tooling/JSONCompilationDatabase.h>
#include <clang/Tooling/Tooling.h>
#include <llvm/Support/FileSystem.h>
#include <llvm/Support/Path.h>
#include <llvm/Support/raw_ostream.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifndef STATE_FIELD_FACTS_RESOURCE_DIR
#error "the build names clang's resource folder (its own headers: stddef.h, ...)"
#endif

namespace {

using namespace clang;
using StateFieldFacts::FactCollector;

struct Options {
  std::string root;
  std::vector<std::string> checked;
  std::string compileCommands;
  std::string out;
  std::string pch;
  std::string depfile;
  std::string makePch;
  std::string like;
  std::vector<std::string> sources;
};

// Collects the declarations the parse itself made (not those a
// precompiled header brings) and the function bodies instantiated from
// them, then walks them.
class FactConsumer : public ASTConsumer {
 public:
  FactConsumer(CompilerInstance& compiler, const Options& options, std::set<std::string>& facts,
               std::set<std::string>& files, bool& parsed)
      : compiler_(compiler), options_(options), facts_(facts), files_(files), parsed_(parsed) {}

  bool HandleTopLevelDecl(DeclGroupRef group) override {
    for (Decl* decl : group) decls_.push_back(decl);
    return true;
  }

  void HandleTagDeclDefinition(TagDecl* tag) override {
    auto* instance = dyn_cast<ClassTemplateSpecializationDecl>(tag);
    if (instance && instance->getTemplateSpecializationKind() == TSK_ImplicitInstantiation)
      instances_.push_back(instance);
  }

  void HandleTranslationUnit(ASTContext& context) override {
    SourceManager& sources = context.getSourceManager();
    for (auto it = sources.fileinfo_begin(); it != sources.fileinfo_end(); ++it) {
      llvm::StringRef name = it->first->tryGetRealPathName();
      files_.insert((name.empty() ? it->first->getName() : name).str());
    }
    // Errors may go unreported (a first try, quiet): only a clean parse counts.
    parsed_ = !compiler_.getDiagnostics().hasErrorOccurred();
    if (!parsed_) return;
    InstantiateOwnTemplates(sources);
    FactCollector collector(context, options_.root, options_.checked, facts_);
    for (std::size_t i = 0; i < decls_.size(); ++i) collector.TraverseDecl(decls_[i]);
  }

 private:
  // The parse stops short of instantiating function templates' bodies (the
  // standard library's are most of a file's time); those of the game's own
  // templates are instantiated here, so that their uses are seen.
  void InstantiateOwnTemplates(SourceManager& sources) {
    Sema& sema = compiler_.getSema();
    const std::string prefix = options_.root + "/src/";
    auto ours = [&](const FunctionDecl* pattern) {
      const FileEntry* file = sources.getFileEntryForID(sources.getFileID(sources.getExpansionLoc(pattern->getLocation())));
      if (!file) return false;
      llvm::StringRef name = file->tryGetRealPathName();
      return (name.empty() ? file->getName() : name).startswith(prefix);
    };
    // The parse is over and Sema has let go of the file's scope, which a
    // body instantiated now may still need (a builtin it declares lazily);
    // the parser still holds it.
    Scope* kept = sema.TUScope;
    if (!sema.TUScope) sema.TUScope = sema.getCurScope();
    std::size_t marked = 0;
    for (int round = 0; round < 64; ++round) {
      // A class template's instance made here (or by a body instantiated
      // in the last round) has its virtual functions called through its
      // base: their bodies are its code too.
      for (; marked < instances_.size(); ++marked) {
        ClassTemplateSpecializationDecl* record = instances_[marked];
        if (record->isDynamicClass() && record->hasDefinition())
          sema.MarkVirtualMembersReferenced(record->getPointOfInstantiation(), record);
      }
      std::deque<Sema::PendingImplicitInstantiation> pending;
      pending.swap(sema.PendingInstantiations);
      bool any = false;
      for (const auto& [decl, where] : pending) {
        auto* function = dyn_cast<FunctionDecl>(decl);
        if (!function || function->isDefined()) continue;
        const FunctionDecl* pattern = function->getTemplateInstantiationPattern();
        if (!pattern || !ours(pattern)) continue;
        sema.InstantiateFunctionDefinition(where, function, /*Recursive=*/false, /*DefinitionRequired=*/false,
                                           /*AtEndOfTU=*/true);
        any = true;
      }
      if (!any) break;
    }
    sema.TUScope = kept;
  }

  CompilerInstance& compiler_;
  const Options& options_;
  std::set<std::string>& facts_;
  std::set<std::string>& files_;
  bool& parsed_;
  std::vector<Decl*> decls_;
  std::vector<ClassTemplateSpecializationDecl*> instances_;
};

class FactAction : public ASTFrontendAction {
 public:
  FactAction(const Options& options, std::set<std::string>& facts, std::set<std::string>& files, bool& parsed)
      : options_(options), facts_(facts), files_(files), parsed_(parsed) {}

 protected:
  std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance& compiler, llvm::StringRef) override {
    return std::make_unique<FactConsumer>(compiler, options_, facts_, files_, parsed_);
  }
  // As a prefix, the parse leaves the pending instantiations undone.
  TranslationUnitKind getTranslationUnitKind() override { return TU_Prefix; }

 private:
  const Options& options_;
  std::set<std::string>& facts_;
  std::set<std::string>& files_;
  bool& parsed_;
};

class PchFactAction : public GeneratePCHAction {
 public:
  PchFactAction(const Options& options, const std::string& output, std::set<std::string>& facts,
                std::set<std::string>& files, bool& parsed)
      : options_(options), output_(output), facts_(facts), files_(files), parsed_(parsed) {}

 protected:
  std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance& compiler, llvm::StringRef file) override {
    compiler.getFrontendOpts().OutputFile = output_;
    std::vector<std::unique_ptr<ASTConsumer>> consumers;
    consumers.push_back(GeneratePCHAction::CreateASTConsumer(compiler, file));
    if (!consumers.back()) return nullptr;
    consumers.push_back(std::make_unique<FactConsumer>(compiler, options_, facts_, files_, parsed_));
    return std::make_unique<MultiplexConsumer>(std::move(consumers));
  }

 private:
  const Options& options_;
  const std::string& output_;
  std::set<std::string>& facts_;
  std::set<std::string>& files_;
  bool& parsed_;
};

// The build's command for a source, made fit for clang: without GCC's
// precompiled header, the sanitizers, warnings, debug information and output.
std::vector<std::string> ClangArguments(const tooling::CompileCommand& command, const std::string& pch,
                                        const std::string& file, bool header) {
  std::vector<std::string> out{"clang++"};
  const std::vector<std::string>& in = command.CommandLine;
  for (std::size_t i = 1; i < in.size(); ++i) {
    const llvm::StringRef arg = in[i];
    if (arg == "-o" || arg == "-MF" || arg == "-MT" || arg == "-MQ") {
      ++i;
      continue;
    }
    if (arg == "-include" && i + 1 < in.size() && llvm::StringRef(in[i + 1]).contains("cmake_pch")) {
      ++i;
      continue;
    }
    if (arg == "-c" || arg == "-MD" || arg == "-MMD" || arg.startswith("-W") || arg.startswith("-g") ||
        arg.startswith("-O") || arg.startswith("-fsanitize") || arg.startswith("-fno-sanitize") ||
        arg == "-fno-var-tracking" || arg.startswith("-fdiagnostics") || arg == command.Filename ||
        arg == file)
      continue;
    out.push_back(arg.str());
  }
  out.insert(out.end(), {"-fsyntax-only", "-w", "-Qunused-arguments", "-resource-dir",
                         STATE_FIELD_FACTS_RESOURCE_DIR});
  if (!pch.empty()) out.insert(out.end(), {"-include-pch", pch});
  if (header) out.insert(out.end(), {"-x", "c++-header"});
  out.push_back(file);
  return out;
}

bool Run(std::vector<std::string> arguments, std::unique_ptr<FrontendAction> action, bool quiet) {
  llvm::IntrusiveRefCntPtr<FileManager> files(new FileManager(FileSystemOptions()));
  tooling::ToolInvocation invocation(std::move(arguments), std::move(action), files.get());
  IgnoringDiagConsumer ignore;
  if (quiet) invocation.setDiagnosticConsumer(&ignore);
  return invocation.run();
}

std::string RealPath(const std::string& path) {
  llvm::SmallString<256> real;
  if (llvm::sys::fs::real_path(path, real)) return path;
  return real.str().str();
}

bool WriteAtomically(const std::string& path, const std::string& text) {
  llvm::StringRef folder = llvm::sys::path::parent_path(path);
  if (!folder.empty() && llvm::sys::fs::create_directories(folder)) return false;
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

int Usage(const std::string& why) {
  std::cerr << "state-field-facts: " << why << "\n"
            << "usage: state-field-facts --root CHECKOUT --checked FOLDERS --compile-commands FILE --out FILE\n"
            << "         [--pch FILE] [--depfile FILE] SOURCE...\n"
            << "       state-field-facts --root CHECKOUT --checked FOLDERS --compile-commands FILE --out FILE\n"
            << "         --make-pch PCH --like SOURCE [--depfile FILE] HEADER\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    std::string checked;
    if (arg == "--root") ok = value(options.root);
    else if (arg == "--checked") {
      ok = value(checked);
      for (llvm::StringRef rest = checked; !rest.empty();) {
        auto [folder, tail] = rest.split(',');
        if (!folder.trim().empty()) options.checked.push_back(folder.trim().str());
        rest = tail;
      }
    }
    else if (arg == "--compile-commands") ok = value(options.compileCommands);
    else if (arg == "--out") ok = value(options.out);
    else if (arg == "--pch") ok = value(options.pch);
    else if (arg == "--depfile") ok = value(options.depfile);
    else if (arg == "--make-pch") ok = value(options.makePch);
    else if (arg == "--like") ok = value(options.like);
    else if (arg.rfind("--", 0) == 0) return Usage("unknown option " + arg);
    else options.sources.push_back(RealPath(arg));
    if (!ok) return Usage(arg + " needs a value");
  }
  if (options.root.empty() || options.compileCommands.empty() || options.out.empty() || options.sources.empty() ||
      options.checked.empty())
    return Usage("--root, --checked, --compile-commands, --out and a source are needed");
  if (!options.makePch.empty() && (options.like.empty() || options.sources.size() != 1))
    return Usage("--make-pch needs --like and one header");
  options.root = RealPath(options.root);

  std::string error;
  auto database = tooling::JSONCompilationDatabase::loadFromFile(options.compileCommands, error,
                                                                  tooling::JSONCommandLineSyntax::AutoDetect);
  if (!database) {
    std::cerr << "state-field-facts: cannot read the compile commands " << options.compileCommands << ": " << error
              << "\n";
    return 1;
  }
  auto commandFor = [&](const std::string& source, tooling::CompileCommand& command) {
    std::vector<tooling::CompileCommand> found = database->getCompileCommands(source);
    if (found.empty()) {
      std::cerr << "state-field-facts: " << source << " has no entry in " << options.compileCommands << "\n";
      return false;
    }
    command = found.front();
    return true;
  };

  std::set<std::string> facts;
  std::set<std::string> files;
  if (!options.makePch.empty()) {
    tooling::CompileCommand command;
    if (!commandFor(RealPath(options.like), command)) return 1;
    const std::string header = options.sources.front();
    bool parsed = false;
    if (!Run(ClangArguments(command, "", header, true),
             std::make_unique<PchFactAction>(options, options.makePch, facts, files, parsed), false) ||
        !parsed) {
      std::cerr << "state-field-facts: " << header << " does not compile with clang\n";
      return 1;
    }
  } else {
    for (const std::string& source : options.sources) {
      tooling::CompileCommand command;
      if (!commandFor(source, command)) return 1;
      std::set<std::string> found;
      std::set<std::string> read;
      bool parsed = false;
      bool ok = !options.pch.empty() &&
                Run(ClangArguments(command, options.pch, source, false),
                    std::make_unique<FactAction>(options, found, read, parsed), true) &&
                parsed;
      if (!ok) {
        // Without the precompiled header: slower, and right for any source
        // (the header brings every header's names, and two of them may clash
        // in a file that includes only one).
        found.clear();
        read.clear();
        parsed = false;
        if (!Run(ClangArguments(command, "", source, false),
                 std::make_unique<FactAction>(options, found, read, parsed), false) ||
            !parsed) {
          std::cerr << "state-field-facts: " << source << " does not compile with clang\n";
          return 1;
        }
      } else {
        read.insert(RealPath(options.pch));
      }
      facts.insert(found.begin(), found.end());
      files.insert(read.begin(), read.end());
      // Which sources the facts cover, as the check names them.
      llvm::StringRef relative = source;
      if (relative.startswith(options.root + "/")) relative = relative.drop_front(options.root.size() + 1);
      facts.insert("S\t" + relative.str());
    }
  }

  std::string text;
  for (const std::string& line : facts) text += line + "\n";
  if (!WriteAtomically(options.out, text)) {
    std::cerr << "state-field-facts: cannot write " << options.out << "\n";
    return 1;
  }
  if (!options.depfile.empty()) {
    std::string rule = options.out + ":";
    for (const std::string& file : files) {
      std::string escaped;
      for (char c : file) {
        if (c == ' ' || c == '#') escaped += '\\';
        if (c == '$') escaped += '$';
        escaped += c;
      }
      rule += " \\\n  " + escaped;
    }
    if (!WriteAtomically(options.depfile, rule + "\n")) {
      std::cerr << "state-field-facts: cannot write " << options.depfile << "\n";
      return 1;
    }
  }
  return 0;
}
