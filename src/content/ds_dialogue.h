// DSDialogue, the authors' debug tracer: writes the choices of a node to the debug log.
#pragma once

#include <cstdint>
#include <string_view>

#include "content/records.h"

namespace pl {

// A plain class: it needs no frame loop. Authors set the selection fields; only `dialogue`
// is read by the tracer itself.
class DSDialogue {
 public:
  const DSDialogueContainerSO* dialogueContainer = nullptr;
  const DSDialogueGroupSO* dialogueGroup = nullptr;
  const DSDialogueSO* dialogue = nullptr;  // the selected node
  bool groupedDialogues = false;
  bool startingDialoguesOnly = false;
  std::int32_t selectedDialogueGroupIndex = 0;
  std::int32_t selectedDialogueIndex = 0;

  // Traces the selected node; the actor's name plays no part.
  void StartWithActorName(std::string_view actorName) const;
  // One info line per choice of `node` (none for a BranchChoice node): " > {Text} -> {next}",
  // where a choice leading nowhere reads "Exit" on a starting node and the selected node's
  // name otherwise.
  void ContinueDialogue(const DSDialogueSO& node) const;
};

}  // namespace pl
