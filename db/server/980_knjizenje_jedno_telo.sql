-- The posting's rules have one body, zastita.kontiranje_vise_opste, which posting one document
-- calls with that document: the one-document body goes.
drop function if exists zastita.kontiranje_opste(text, text);
