object frmPageProperties: TfrmPageProperties
  Width = 360
  Height = 250
  Caption = 'Page Properties'
  BorderStyle = bsDialog
  Position = poScreenCenter
  Font.Name = 'Arial'
  Font.Size = 9
  object lblName: TLabel
    Left = 12
    Top = 10
    Caption = 'Name'
  end
  object edtName: TEdit
    Left = 12
    Top = 26
    Width = 328
    Height = 22
  end
  object lblTopicID: TLabel
    Left = 12
    Top = 54
    Caption = 'Topic ID'
  end
  object edtTopicID: TEdit
    Left = 12
    Top = 70
    Width = 328
    Height = 22
  end
  object lblTopicTitle: TLabel
    Left = 12
    Top = 98
    Caption = 'Topic Title'
  end
  object edtTopicTitle: TEdit
    Left = 12
    Top = 114
    Width = 328
    Height = 22
  end
  object lblIndexKeywords: TLabel
    Left = 12
    Top = 142
    Caption = 'Index Keywords (Separated by semi-colons)'
  end
  object edtIndexKeywords: TEdit
    Left = 12
    Top = 158
    Width = 328
    Height = 22
  end
  object btnOK: TButton
    Left = 265
    Top = 190
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
  end
end
