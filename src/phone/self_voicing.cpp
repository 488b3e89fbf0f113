// SelfVoicing: what is said for each thing, and in which language.
#include "phone/self_voicing.h"

#include "content/language.h"
#include "conversation/chat.h"
#include "conversation/message.h"
#include "phone/localized_delay_text.h"
#include "phone/message_preview.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/label.h"
#include "platform/ui/switch.h"
#include "progress/game_settings.h"

namespace pl {
namespace {

// The texts shown in `view` and its subtree, in tree order, `skip` and its subtree left out.
void CollectTexts(const View& view, const View* skip, std::vector<std::string>& texts) {
  if (&view == skip || !view.IsVisible()) return;
  std::string text;
  if (const auto* label = dynamic_cast<const Label*>(&view)) text = label->Text();
  else if (const auto* button = dynamic_cast<const Button*>(&view)) text = button->Text();
  else if (const auto* dropdown = dynamic_cast<const Dropdown*>(&view); dropdown && dropdown->Selected() >= 0)
    text = dropdown->LabelOf(dropdown->Selected());
  if (!IsBlank(text)) texts.push_back(text);
  for (const auto& child : view.Children()) CollectTexts(*child, skip, texts);
}

std::string Joined(const std::vector<std::string>& texts, const char* between) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += between;
    joined += text;
  }
  return joined;
}

}  // namespace

SelfVoicing::SelfVoicing(Screen& screen, const PhoneLook& look, const GameServices& services, Speech* speech)
    : screen_(screen), look_(look), services_(services), speech_(speech) {
  focus_ = screen_.OnFocusChanged.Connect([this](View& view) {
    if (IsOn()) SayNow(Describe(view));
  });
  keys_ = screen_.OnKey.Connect([this](KeyPress& press) {
    if (press.key != Key::Repeat || press.handled || !IsOn()) return;
    press.handled = true;
    if (!last_.empty()) SayNow(last_);
  });
}

// The setting first: the engine starts only once reading aloud is wanted.
bool SelfVoicing::IsOn() const { return speech_ && services_.settings.SelfVoicing() && speech_->IsAvailable(); }

void SelfVoicing::Say(const std::string& text) {
  if (!IsOn() || IsBlank(text)) return;
  last_ = text;
  speech_->Speak(text, std::string(RowOf(services_.settings.Locale()).code));
}

void SelfVoicing::SayNow(const std::string& text) {
  if (!IsOn() || IsBlank(text)) return;
  speech_->Stop();
  Say(text);
}

void SelfVoicing::SayMessage(const Chat& chat, const Message& message) {
  // The player's own answers are what they just chose; chapters, flags and jumps show nothing.
  if (message.isChoice || !message.MakesBubble() || IsBlank(message.MessageText())) return;
  // A time skip is no one's message: its bubble's words alone.
  if (const auto* delay = AssetAs<AttachmentDelay>(message.Attachment())) {
    const DelayTextGroups groups = DelayTextGroups::From(look_.texts ? *look_.texts : InterfaceTexts());
    Say(LocalizedDelayText(*delay, services_.settings.Locale(), groups));
    return;
  }
  const Actor& actor = chat.Actor;
  Say(ChooseText(actor.Name, FieldOf(actor, actor.Name, services_.settings.Locale())) + ": " + Spoken(message));
}

std::string SelfVoicing::Spoken(const Message& message) const {
  if (message.MessageText() != Message::DefaultText) return PreviewOf(message.MessageText(), look_, services_.library.EmojiLibrary).text;
  // An attachment without a caption: what it is, where the listener can tell it apart.
  switch (message.ContentType(services_.progress)) {
    case ContactContentType::Photo: return look_.Label("speech.photo");
    case ContactContentType::Video: return look_.Label("speech.video");
    case ContactContentType::LiveStart:
    case ContactContentType::LiveEnded: return look_.Label("speech.live");
    case ContactContentType::None:
    case ContactContentType::Message:
    case ContactContentType::Typing: break;
  }
  return look_.Label("preview.attachment");
}

void SelfVoicing::SayOptions(const std::vector<std::string>& labels) {
  std::vector<std::string> numbered;
  for (std::size_t i = 0; i < labels.size(); ++i) numbered.push_back(std::to_string(i + 1) + ": " + labels[i]);
  if (numbered.empty()) return;
  Say(FormatWithValue(look_.Label("speech.replies"), Joined(numbered, ". ")));
}

std::string SelfVoicing::Describe(const View& view) const {
  std::vector<std::string> texts;
  const bool control = dynamic_cast<const Switch*>(&view) || dynamic_cast<const Dropdown*>(&view);
  // A control in a row goes with the row's caption.
  if (view.Parent() && control) CollectTexts(*view.Parent(), &view, texts);
  CollectTexts(view, nullptr, texts);
  if (const auto* toggle = dynamic_cast<const Switch*>(&view))
    texts.push_back(look_.Label(toggle->IsOn() ? "speech.on" : "speech.off"));
  return Joined(texts, ", ");
}

}  // namespace pl
