// The debug tracer's log lines.
#include "content/ds_dialogue.h"

#include <string>

#include "platform/core/log.h"

namespace pl {

// Does nothing while no node is selected.
void DSDialogue::StartWithActorName(std::string_view /*actorName*/) const {
  if (dialogue) ContinueDialogue(*dialogue);
}

void DSDialogue::ContinueDialogue(const DSDialogueSO& node) const {
  if (node.DialogueType == DSDialogueType::BranchChoice) return;
  for (const auto& choice : node.Choices) {
    // A link to a next node wins over the other two cases. With no link, no starting node and no
    // selected node the name stays empty, and the line ends after the arrow.
    std::string target;
    if (choice.NextDialogue)
      target = choice.NextDialogue->DialogueName;
    else if (node.IsStartingDialogue)
      target = "Exit";
    else if (dialogue)
      target = dialogue->DialogueName;
    Log::Info(" > " + choice.Text + " -> " + target);
  }
}

}  // namespace pl
