// The engine's own interface texts in the six languages. A story's ui.json replaces any of
// them by key; a view that shows a fixed word adds its key here, with all six languages (a
// test checks that none is left blank).
#include "content/interface_texts.h"

namespace pl {

// Key, then English, Russian, French, German, Portuguese, Spanish.
const std::vector<InterfaceTexts::Entry>& InterfaceTexts::Defaults() {
  // Supplies the built-in wording of the interface as two constant tables, one of texts looked up
  // by key and one of time-skip phrases. Each table is a function-local static, built on the first
  // call and shared by all later ones. Languages are told apart by position alone, in the same
  // order in both tables, so two swapped texts still compile and simply appear in the wrong
  // language. A {0} marks where a value goes and its place varies with the grammar, so a
  // translation has to keep it. Entries made with Untranslated give just the English words.
  static const std::vector<Entry> kDefaults = {
    {"app.messages", {"Messages", "Сообщения", "Messages", "Nachrichten", "Mensagens", "Mensajes"}},
    {"app.gallery", {"Gallery", "Галерея", "Galerie", "Galerie", "Galeria", "Galería"}},
    {"app.chapters", {"Chapters", "Главы", "Chapitres", "Kapitel", "Capítulos", "Capítulos"}},
    {"app.statistics", {"Statistics", "Статистика", "Statistiques", "Statistik", "Estatísticas", "Estadísticas"}},
    {"app.storage", {"Saves", "Сохранения", "Sauvegardes", "Spielstände", "Jogos salvos", "Partidas"}},
    {"app.settings", {"Settings", "Настройки", "Réglages", "Einstellungen", "Configurações", "Ajustes"}},
    {"contacts.title", {"Chats", "Чаты", "Discussions", "Chats", "Conversas", "Chats"}},
    {"chat.back", {"Back", "Назад", "Retour", "Zurück", "Voltar", "Atrás"}},
    {"chat.typing", {"typing…", "печатает…", "écrit…", "schreibt …", "digitando…", "escribiendo…"}},
    {"chat.newMessages", {"New messages", "Новые сообщения", "Nouveaux messages", "Neue Nachrichten", "Novas mensagens", "Mensajes nuevos"}},
    {"relationship.notice", {"{0} will remember that", "{0} это запомнит", "{0} s'en souviendra", "{0} wird sich das merken", "{0} vai se lembrar disso", "{0} lo recordará"}},
    {"save.problem", {"Progress is not being saved: {0}. It is kept and saved as soon as that is possible.", "Прогресс не сохраняется: {0}. Он не потерян и будет сохранён, как только это станет возможно.", "La progression n'est pas enregistrée : {0}. Elle est conservée et sera enregistrée dès que possible.", "Der Fortschritt wird nicht gespeichert: {0}. Er bleibt erhalten und wird gespeichert, sobald das möglich ist.", "O progresso não está sendo salvo: {0}. Ele é mantido e será salvo assim que for possível.", "El progreso no se está guardando: {0}. Se conserva y se guardará en cuanto sea posible."}},
    {"comingSoon.title", {"To be continued", "Продолжение следует", "À suivre", "Fortsetzung folgt", "Continua", "Continuará"}},
    {"comingSoon.text", {"The story ends here for now. Thank you for playing!", "На этом история пока заканчивается. Спасибо за игру!", "L'histoire s'arrête ici pour l'instant. Merci d'avoir joué !", "Hier endet die Geschichte vorerst. Danke fürs Spielen!", "A história termina aqui por enquanto. Obrigado por jogar!", "Por ahora, la historia termina aquí. ¡Gracias por jugar!"}},
    {"live.watch", {"Watch live", "Смотреть эфир", "Regarder le live", "Live ansehen", "Assistir à live", "Ver en directo"}},
    {"live.ended", {"Stream ended", "Эфир завершён", "Live terminé", "Stream beendet", "Live encerrada", "Directo finalizado"}},
    {"video.title", {"Video", "Видео", "Vidéo", "Video", "Vídeo", "Vídeo"}},
    {"live.title", {"LIVE", "ЭФИР", "EN DIRECT", "LIVE", "AO VIVO", "EN DIRECTO"}},
    {"live.tap", {"Tap to go on", "Нажмите, чтобы продолжить", "Touchez pour continuer", "Tippen, um weiterzumachen",
                  "Toque para continuar", "Toca para continuar"}},
    {"gallery.title", {"Gallery", "Галерея", "Galerie", "Galerie", "Galeria", "Galería"}},
    {"photo.setWallpaper", {"Set as wallpaper", "Сделать обоями", "Définir comme fond d'écran", "Als Hintergrund festlegen", "Definir como papel de parede", "Poner como fondo de pantalla"}},
    {"photo.wallpaperSet", {"Wallpaper set", "Обои установлены", "Fond d'écran défini", "Hintergrund festgelegt", "Papel de parede definido", "Fondo de pantalla establecido"}},
    {"chapters.title", {"Chapters", "Главы", "Chapitres", "Kapitel", "Capítulos", "Capítulos"}},
    {"chapters.locked", {"Locked", "Закрыто", "Verrouillé", "Gesperrt", "Bloqueado", "Bloqueado"}},
    {"chapter.new", {"New chapter", "Новая глава", "Nouveau chapitre", "Neues Kapitel", "Novo capítulo", "Nuevo capítulo"}},
    {"statistics.title", {"Statistics", "Статистика", "Statistiques", "Statistik", "Estatísticas", "Estadísticas"}},
    {"statistics.playtime", {"Play time", "Время в игре", "Temps de jeu", "Spielzeit", "Tempo de jogo", "Tiempo de juego"}},
    {"statistics.photos", {"Photos", "Фото", "Photos", "Fotos", "Fotos", "Fotos"}},
    {"statistics.videos", {"Videos", "Видео", "Vidéos", "Videos", "Vídeos", "Vídeos"}},
    {"statistics.lives", {"Live streams", "Эфиры", "Lives", "Livestreams", "Lives", "Directos"}},
    {"statistics.scenes", {"Scenes", "Сцены", "Scènes", "Szenen", "Cenas", "Escenas"}},
    {"statistics.relationships", {"Relationships", "Отношения", "Relations", "Beziehungen", "Relacionamentos", "Relaciones"}},
    {"storage.title", {"Saves", "Сохранения", "Sauvegardes", "Spielstände", "Jogos salvos", "Partidas guardadas"}},
    {"storage.current", {"Current game", "Текущая игра", "Partie en cours", "Aktuelles Spiel", "Jogo atual", "Partida actual"}},
    {"storage.slot", {"Slot {0}", "Ячейка {0}", "Emplacement {0}", "Platz {0}", "Espaço {0}", "Ranura {0}"}},
    {"storage.empty", {"Empty", "Пусто", "Vide", "Leer", "Vazio", "Vacía"}},
    {"storage.unreadable", {"Cannot be read", "Не читается", "Illisible", "Nicht lesbar", "Ilegível", "Ilegible"}},
    {"storage.save", {"Save", "Сохранить", "Sauvegarder", "Speichern", "Salvar", "Guardar"}},
    {"storage.load", {"Load", "Загрузить", "Charger", "Laden", "Carregar", "Cargar"}},
    {"storage.reset", {"Start over", "Начать заново", "Recommencer", "Neu beginnen", "Recomeçar", "Empezar de nuevo"}},
    {"storage.saveFailed", {"This save did not reach the disk: {0}. It is written as soon as saving works again.", "Сохранение не записано на диск: {0}. Оно будет записано, как только сохранение снова заработает.", "Cette sauvegarde n'a pas été écrite sur le disque : {0}. Elle le sera dès que l'enregistrement fonctionnera à nouveau.", "Dieser Spielstand wurde nicht auf den Datenträger geschrieben: {0}. Das geschieht, sobald das Speichern wieder funktioniert.", "Este jogo salvo não foi gravado no disco: {0}. Ele será gravado assim que salvar voltar a funcionar.", "Esta partida no se ha escrito en el disco: {0}. Se escribirá en cuanto se pueda guardar de nuevo."}},
    {"settings.title", {"Settings", "Настройки", "Réglages", "Einstellungen", "Configurações", "Ajustes"}},
    {"settings.language", {"Language", "Язык", "Langue", "Sprache", "Idioma", "Idioma"}},
    {"settings.sounds", {"Sounds", "Звуки", "Sons", "Töne", "Sons", "Sonidos"}},
    {"settings.vibration", {"Vibration", "Вибрация", "Vibration", "Vibration", "Vibração", "Vibración"}},
    {"settings.limitFps", {"Limit frame rate", "Ограничить частоту кадров", "Limiter les images par seconde", "Bildrate begrenzen", "Limitar taxa de quadros", "Limitar fotogramas por segundo"}},
    {"settings.fastMode", {"Fast mode", "Быстрый режим", "Mode rapide", "Schnellmodus", "Modo rápido", "Modo rápido"}},
    {"settings.showClock", {"Show clock", "Показывать часы", "Afficher l'horloge", "Uhr anzeigen", "Mostrar relógio", "Mostrar reloj"}},
    {"settings.support", {"Support the makers", "Поддержать авторов", "Soutenir les créateurs", "Die Macher unterstützen", "Apoiar os criadores", "Apoyar a los creadores"}},
    {"settings.moreGames", {"More of our games", "Другие наши игры", "Nos autres jeux", "Mehr von unseren Spielen", "Mais jogos nossos", "Más juegos nuestros"}},
    {"settings.accessibility", {"Accessibility", "Специальные возможности", "Accessibilité", "Bedienungshilfen", "Acessibilidade", "Accesibilidad"}},
    {"settings.textSize", {"Text size", "Размер текста", "Taille du texte", "Textgröße", "Tamanho do texto", "Tamaño del texto"}},
    {"settings.reducedMotion", {"Reduce motion", "Меньше движения", "Réduire les animations", "Bewegung reduzieren", "Reduzir movimento", "Reducir movimiento"}},
    {"settings.highContrast", {"High contrast", "Высокий контраст", "Contraste élevé", "Hoher Kontrast", "Alto contraste", "Alto contraste"}},
    {"settings.selfVoicing", {"Read aloud", "Чтение вслух", "Lecture à voix haute", "Vorlesen", "Ler em voz alta", "Leer en voz alta"}},
    {"settings.noSpeech", {"No speech engine on this device", "На этом устройстве нет синтезатора речи", "Aucun moteur vocal sur cet appareil", "Keine Sprachausgabe auf diesem Gerät", "Nenhum sintetizador de voz neste dispositivo", "No hay motor de voz en este dispositivo"}},
    {"settings.keys", {"Keys", "Клавиши", "Touches", "Tasten", "Teclas", "Teclas"}},
    {"settings.showKeys", {"Show", "Показать", "Afficher", "Zeigen", "Mostrar", "Mostrar"}},
    {"keys.title", {"Keys", "Клавиши", "Touches", "Tasten", "Teclas", "Teclas"}},
    {"keys.text", {"1 to 3: pick a reply or an option\nTab, Shift+Tab: move the focus\nEnter, Space: press; go on in a stream\nArrows: move in lists, the gallery, photos and options\nEscape: back\nR: read the last line again\nF1: these keys",
                   "1–3: выбрать ответ или вариант\nTab, Shift+Tab: перейти к другому элементу\nEnter, пробел: нажать; дальше в эфире\nСтрелки: по спискам, галерее, фото и вариантам\nEscape: назад\nR: повторить последнюю фразу\nF1: эти клавиши",
                   "1 à 3 : choisir une réponse ou une option\nTab, Maj+Tab : déplacer le focus\nEntrée, Espace : appuyer ; avancer dans un live\nFlèches : parcourir listes, galerie, photos et options\nÉchap : retour\nR : relire la dernière phrase\nF1 : ces touches",
                   "1 bis 3: Antwort oder Option wählen\nTab, Umschalt+Tab: Fokus bewegen\nEingabe, Leertaste: drücken; im Stream weiter\nPfeile: in Listen, Galerie, Fotos und Optionen\nEscape: zurück\nR: letzte Zeile noch einmal vorlesen\nF1: diese Tasten",
                   "1 a 3: escolher uma resposta ou opção\nTab, Shift+Tab: mover o foco\nEnter, Espaço: pressionar; avançar na live\nSetas: navegar em listas, galeria, fotos e opções\nEsc: voltar\nR: ler a última frase de novo\nF1: estas teclas",
                   "1 a 3: elegir una respuesta u opción\nTab, Mayús+Tab: mover el foco\nIntro, Espacio: pulsar; avanzar en el directo\nFlechas: moverse por listas, galería, fotos y opciones\nEsc: atrás\nR: volver a leer la última frase\nF1: estas teclas"}},
    {"speech.on", {"on", "вкл.", "activé", "an", "ligado", "activado"}},
    {"speech.off", {"off", "выкл.", "désactivé", "aus", "desligado", "desactivado"}},
    {"speech.replies", {"Replies: {0}", "Ответы: {0}", "Réponses : {0}", "Antworten: {0}", "Respostas: {0}", "Respuestas: {0}"}},
    {"speech.photo", {"a photo", "фото", "une photo", "ein Foto", "uma foto", "una foto"}},
    {"speech.video", {"a video", "видео", "une vidéo", "ein Video", "um vídeo", "un vídeo"}},
    {"speech.live", {"a live stream", "прямой эфир", "un live", "ein Livestream", "uma live", "un directo"}},
    {"settings.resetProgress", {"Reset progress", "Сбросить прогресс", "Réinitialiser la progression", "Fortschritt zurücksetzen", "Redefinir progresso", "Restablecer el progreso"}},
    {"settings.quit", {"Quit game", "Выйти из игры", "Quitter le jeu", "Spiel beenden", "Sair do jogo", "Salir del juego"}},
    {"reset.title", {"Start over?", "Начать заново?", "Recommencer ?", "Neu beginnen?", "Recomeçar?", "¿Empezar de nuevo?"}},
    {"reset.text", {"The current game will be lost. Your saved slots stay as they are.", "Текущая игра будет потеряна. Сохранения в ячейках останутся.", "La partie en cours sera perdue. Vos sauvegardes restent intactes.", "Das aktuelle Spiel geht verloren. Deine gespeicherten Plätze bleiben erhalten.", "O jogo atual será perdido. Seus jogos salvos continuam como estão.", "La partida actual se perderá. Tus partidas guardadas no cambian."}},
    {"reset.confirm", {"Start over", "Начать заново", "Recommencer", "Neu beginnen", "Recomeçar", "Empezar de nuevo"}},
    {"load.title", {"Load this save?", "Загрузить это сохранение?", "Charger cette sauvegarde ?", "Diesen Spielstand laden?", "Carregar este jogo salvo?", "¿Cargar esta partida?"}},
    {"load.text", {"The current game is not kept in any slot and will be lost. Save it to a free slot first to keep it.", "Текущая игра не сохранена ни в одной ячейке и будет потеряна. Чтобы её оставить, сначала сохраните её в свободную ячейку.", "La partie en cours n'est gardée dans aucun emplacement et sera perdue. Sauvegardez-la d'abord dans un emplacement libre pour la garder.", "Das aktuelle Spiel ist auf keinem Platz gespeichert und geht verloren. Speichere es zuerst auf einem freien Platz, um es zu behalten.", "O jogo atual não está salvo em nenhum espaço e será perdido. Salve-o primeiro em um espaço livre para mantê-lo.", "La partida actual no está guardada en ninguna ranura y se perderá. Guárdala antes en una ranura libre para conservarla."}},
    {"load.confirm", {"Load", "Загрузить", "Charger", "Laden", "Carregar", "Cargar"}},
    // Fixed English words: the engine shows them untranslated; a story that translates its
    // texts sets them in its ui.json (the checker warns where it does not).
    {"relationship.extremelyPositive", InterfaceTexts::Untranslated("Extremely positive")},
    {"relationship.veryPositive", InterfaceTexts::Untranslated("Very positive")},
    {"relationship.positive", InterfaceTexts::Untranslated("Positive")},
    {"relationship.neutral", InterfaceTexts::Untranslated("Neutral")},
    {"relationship.negative", InterfaceTexts::Untranslated("Negative")},
    {"relationship.veryNegative", InterfaceTexts::Untranslated("Very negative")},
    {"relationship.extremelyNegative", InterfaceTexts::Untranslated("Extremely negative")},
    {"statistics.soon", InterfaceTexts::Untranslated("SOON")},
    {"statistics.days", InterfaceTexts::Untranslated("{0}d")},
    {"statistics.hours", InterfaceTexts::Untranslated("{0}h")},
    {"statistics.minutes", InterfaceTexts::Untranslated("{0}m")},
    {"settings.version", InterfaceTexts::Untranslated("Game Version {0}")},
    {"preview.attachment", InterfaceTexts::Untranslated("Sent an attachment")},
    {"preview.emoji", {"Emoji", "Эмодзи", "Émoji", "Emoji", "Emoji", "Emoji"}},
    {"common.close", {"Close", "Закрыть", "Fermer", "Schließen", "Fechar", "Cerrar"}},
    {"common.cancel", {"Cancel", "Отмена", "Annuler", "Abbrechen", "Cancelar", "Cancelar"}},
    {"common.ok", {"OK", "ОК", "OK", "OK", "OK", "Aceptar"}},
  };
  // The reference stays valid until static objects are destroyed at exit, so callers need no copy.
  // The table is const: a story's replacements have to live elsewhere. As a vector it takes a new
  // key without any count to adjust. Equal words under different keys are separate entries, so
  // changing one leaves the other alone: in Spanish "app.storage" is "Partidas" while
  // "storage.title" is "Partidas guardadas", though both are "Saves" in English.
  return kDefaults;
}

// Next morning, next day, next evening, {0} hours, one hour, {0} minutes, one minute, some time.
const std::array<DelayTextGroup, 6>& InterfaceTexts::DefaultTimeSkips() {
  // Laid out the other way round from Defaults: one row per language, and the eight phrases of a
  // row are told apart by position. Only the fourth and sixth hold {0}, for counts of hours and
  // minutes; with 3 the fourth English phrase reads "3 hours later", while a single hour has its
  // own phrase, "An hour later". The doubled outer braces are for std::array and the plain array
  // inside it. The size is fixed at six, so another language needs a new row here, a larger size
  // in both types and a new text in each translated entry of Defaults.
  static const std::array<DelayTextGroup, 6> kSkips = {{
    {"The next morning", "The next day", "The next evening", "{0} hours later", "An hour later", "{0} minutes later", "A minute later", "Some time later"},  // english
    {"На следующее утро", "На следующий день", "На следующий вечер", "{0} часов спустя", "Час спустя", "{0} минут спустя", "Минуту спустя", "Некоторое время спустя"},  // russian
    {"Le lendemain matin", "Le lendemain", "Le lendemain soir", "{0} heures plus tard", "Une heure plus tard", "{0} minutes plus tard", "Une minute plus tard", "Un peu plus tard"},  // french
    {"Am nächsten Morgen", "Am nächsten Tag", "Am nächsten Abend", "{0} Stunden später", "Eine Stunde später", "{0} Minuten später", "Eine Minute später", "Etwas später"},  // german
    {"Na manhã seguinte", "No dia seguinte", "Na noite seguinte", "{0} horas depois", "Uma hora depois", "{0} minutos depois", "Um minuto depois", "Algum tempo depois"},  // portuguese
    {"A la mañana siguiente", "Al día siguiente", "A la noche siguiente", "{0} horas después", "Una hora después", "{0} minutos después", "Un minuto después", "Un rato después"},  // spanish
  }};
  // Like the table of Defaults, this is one object shared by all callers and never changed after
  // it is built, so holding a reference to it is enough.
  return kSkips;
}

}  // namespace pl
